// Every subcommand's options and help text, and the checks CLI11 cannot make
// (names that do not decode, a C array name no compiler accepts). A usage
// error exits with 2 before any item starts. Help texts and errors are in the
// language chosen first (clilanguage.h).
#include "commandline.h"

#include "carraycommand.h"
#include "clilanguage.h"
#include "encodecommand.h"
#include "extractcommand.h"
#include "helpformatter.h"
#include "infocommand.h"
#include "inputpaths.h"
#include "parseerrortext.h"
#include "replacecommand.h"
#include "report.h"
#include "verifycommand.h"

#include "engine/arraytext.h"
#include "engine/fittingpolicy.h"
#include "engine/tooldirectory.h"

#include <CLI/CLI.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

using namespace lumvo::engine;
using namespace lumvo::app;

namespace lumvo::cli {

namespace {

// The raw arguments of one parse, decoded into the options afterwards.
struct RawArguments {
    // Positional firmwares of both info and extract; one list serves both because exactly one
    // command is parsed per run.
    std::vector<std::string> firmwares;
    std::vector<std::string> pictures;
    // replace's positionals: FIRMWARE then PICTUREs, or only PICTUREs when --firmware is given;
    // split after parsing.
    std::vector<std::string> replaceItems;
    std::vector<std::string> replaceFirmwares;
    std::string original;
    std::string replaced;
    std::string picture;
    std::string outputFile;
    // extract's three folders; an empty text here may mean either "not given" or "given as empty",
    // so count() decides later.
    std::string streamFolder;
    std::string arrayFolder;
    std::string pngFolder;
    // Starts at the default so that an absent --array-name still goes through
    // completeArrayDeclarator after parsing.
    std::string arrayName = kDefaultArrayName;
    // encode's --size text, turned into a size by parsedSize only after parsing.
    std::string size;
    std::string outputFolder;
};

// A help text of this file in the user's language.
std::string help(const char* source)
{
    // Each call site wraps its source in QT_TRANSLATE_NOOP so lupdate collects it; the lookup
    // happens here, after speakLanguage has installed the catalogue.
    return QCoreApplication::translate("CommandLine", source).toStdString();
}

// Decodes each raw argument with decodedPath in order; the result is then given to expandPatterns.
QStringList decodedList(const std::vector<std::string>& arguments)
{
    QStringList paths;
    for (const std::string& argument : arguments)
        paths << decodedPath(argument);
    return paths;
}

// One to four digits, an x or X, one to four digits, then each side limited to 16..4095: "720x576"
// gives QSize(720, 576), while "8x8" and "12345x10" give nullopt, the latter already at the
// pattern.
std::optional<QSize> parsedSize(const std::string& text)
{
    // Static, so the expression is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,4})[xX]([0-9]{1,4})$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 16 || size.height() < 16 || size.width() > 4095 || size.height() > 4095)
        return std::nullopt;
    return size;
}

void addJsonQuietForce(CLI::App* command, CommonOptions& common)
{
    command->add_flag(
        "--json", common.json,
        help(QT_TRANSLATE_NOOP("CommandLine", "Print one JSON document with every item's outcome and figures")));
    command->add_flag("-q,--quiet", common.quiet,
                      help(QT_TRANSLATE_NOOP("CommandLine", "Print nothing but failures (on standard error)")));
    // Limited to 1..256; the starting value is set from the core count in runCommandLine.
    command
        ->add_option("-j,--jobs", common.jobs,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Items worked on at once (default: the number of cores)")))
        ->check(CLI::Range(1, 256))
        ->option_text("N");
}

void addForce(CLI::App* command, CommonOptions& common)
{
    command->add_flag("-f,--force", common.force,
                      help(QT_TRANSLATE_NOOP("CommandLine", "Replace output files that exist (kept by default)")));
}

// --logo N: the n-th still of a firmware that holds several (lumvo-cli info
// lists them); 1, the default, is the logo as the window takes it.
void addLogoNumber(CLI::App* command, int& logoNumber)
{
    // The still's number must lie in 1..9999.
    command
        ->add_option("--logo", logoNumber,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Which still of the firmware, counted from 1 (default: 1)")))
        ->check(CLI::Range(1, 9999))
        ->option_text("N");
}

void addArrayName(CLI::App* command, RawArguments& raw)
{
    // capture_default_str shows kDefaultArrayName as the default in the help text.
    command
        ->add_option("--array-name", raw.arrayName, help(QT_TRANSLATE_NOOP("CommandLine", "The C array's declarator")))
        ->capture_default_str()
        ->option_text("NAME");
}

}  // namespace

int runCommandLine(int argc, char** argv)
{
    CommonOptions common;
    // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one job.
    common.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    RawArguments raw;
    ExtractOptions extract;
    ReplaceOptions replace;
    CArrayOptions carray;
    EncodeOptions encode;
    // Bound to the parser separately and copied into encode.scale after parsing.
    int encodeScale = kDefaultEditScale;
    int verifyLogoNumber = 1;
    // Copied into encode only when --target-bytes was given, so its 0 never becomes a target.
    std::int64_t targetBytes = 0;

    // The language comes first, from the raw arguments, so that every help
    // text below is made in it; the parser only checks --lang's value.
    speakLanguage(chosenLanguage(argc, argv));
    // Receives --lang only so that CLI11 accepts and checks it; the language was already taken
    // from argv above.
    std::string languageGiven;

    CLI::App app{
        help(QT_TRANSLATE_NOOP("CommandLine", "lumvo-cli: extract, replace and check the boot logo of 8202L DVD-player "
                                              "firmware without a window. Patterns such as *.bin are expanded by the "
                                              "program when the shell did not.")),
        "lumvo-cli"};
    // The help page's words and groups in the user's language; set before
    // any option or command is added, as each takes them over when made.
    app.formatter(std::make_shared<HelpFormatter>());
    // Options added from here on take this group name, which is why it is set before any of them.
    app.option_defaults()->group(optionsGroupName());
    app.group(commandsGroupName());
    app.set_help_flag("-h,--help", help(QT_TRANSLATE_NOOP("CommandLine", "Print this help message and exit")));
    app.set_version_flag("--version", "lumvo-cli " LUMVO_VERSION,
                         help(QT_TRANSLATE_NOOP("CommandLine", "Display program version information and exit")));
    // The parser checks the value case-insensitively; a value outside zh_CN and en is its usage
    // error.
    app.add_option("--lang", languageGiven,
                   help(QT_TRANSLATE_NOOP("CommandLine", "Language of help and messages: zh_CN or en (default: from "
                                                         "LC_ALL, LC_MESSAGES or LANG)")))
        ->check(CLI::IsMember({"zh_CN", "en"}, CLI::ignore_case))
        ->option_text("zh_CN|en");
    // --lang may also follow the command's name.
    app.fallthrough();
    // Exactly one command per run: none, or two, is a parse error.
    app.require_subcommand(1, 1);
    app.footer(help(QT_TRANSLATE_NOOP(
        "CommandLine", "Exit codes: 0 every item done, 1 some item failed (named on standard error), 2 usage error.")));
    // Every parse error prints "lumvo-cli: " with parseErrorText's rendering of CLI11's message,
    // then a hint line, both in the chosen language.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return QStringLiteral("lumvo-cli: %1\n%2\n")
            .arg(parseErrorText(QString::fromStdString(error.what())),
                 QCoreApplication::translate("Report", "Run with --help for more information."))
            .toStdString();
    });

    // The commands below are attached to the same RawArguments; only the one given on the line
    // fills its fields.
    CLI::App* info = app.add_subcommand(
        "info", help(QT_TRANSLATE_NOOP("CommandLine", "Format, checksums and logo facts of each firmware")));
    info->add_option("FIRMWARE", raw.firmwares, help(QT_TRANSLATE_NOOP("CommandLine", "Firmware files or patterns")))
        ->required();
    addJsonQuietForce(info, common);

    CLI::App* extractCommand = app.add_subcommand(
        "extract", help(QT_TRANSLATE_NOOP("CommandLine", "Write each firmware's logo as .mpg, C array text or PNG")));
    extractCommand
        ->add_option("FIRMWARE", raw.firmwares, help(QT_TRANSLATE_NOOP("CommandLine", "Firmware files or patterns")))
        ->required();
    // The --mpg, --c and --png folders each add one kind of output; at least one of them is
    // required after parsing.
    extractCommand
        ->add_option("--mpg", raw.streamFolder,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Folder for <name>.mpg, the logo stream")))
        ->option_text("DIR");
    extractCommand
        ->add_option("--c", raw.arrayFolder,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Folder for Lumvo_<name>.c, the logo as C array text")))
        ->option_text("DIR");
    extractCommand
        ->add_option("--png", raw.pngFolder,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Folder for <name>.png, the logo's picture decoded")))
        ->option_text("DIR");
    addArrayName(extractCommand, raw);
    addLogoNumber(extractCommand, extract.logoNumber);
    addJsonQuietForce(extractCommand, common);
    addForce(extractCommand, common);

    CLI::App* replaceCommand = app.add_subcommand(
        "replace", help(QT_TRANSLATE_NOOP("CommandLine", "One new firmware per picture, checked before it is kept")));
    replaceCommand
        ->add_option(
            "FILES", raw.replaceItems,
            help(QT_TRANSLATE_NOOP("CommandLine", "FIRMWARE then PICTURE…; only PICTURE… when --firmware is given")))
        ->required();
    // expected(1), with no extra arguments, stops --firmware from swallowing the pictures that
    // follow it; TakeAll keeps every repetition.
    replaceCommand
        ->add_option("--firmware", raw.replaceFirmwares,
                     help(QT_TRANSLATE_NOOP("CommandLine",
                                            "A firmware (file or pattern) that gets every picture; may be repeated")))
        // One value per --firmware, so the pictures after it stay pictures.
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->option_text("FIRMWARE");
    addLogoNumber(replaceCommand, replace.logoNumber);
    replaceCommand
        ->add_option("-o,--output", raw.outputFolder,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Folder for the new firmware files (default: .)")))
        ->option_text("DIR");
    // The range comes from kMinimumScaleRange, the bounds the window also uses.
    replaceCommand
        ->add_option("--minimum", replace.fit.minimum,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Trials start at scale minimum + 1 (the window's minimum)")))
        ->check(CLI::Range(kMinimumScaleRange.lowest, kMinimumScaleRange.highest))
        ->capture_default_str()
        ->option_text("N");
    replaceCommand
        ->add_option(
            "--maximum", replace.fit.maximum,
            help(QT_TRANSLATE_NOOP("CommandLine", "At most this many trials (the window's maximum; not with --exact)")))
        ->check(CLI::Range(kMaximumTrialsRange.lowest, kMaximumTrialsRange.highest))
        ->capture_default_str()
        ->option_text("N");
    // The "!" name writes false into the same field, so one bool carries both spellings.
    replaceCommand->add_flag(
        "--match-stock,!--no-match-stock", replace.fit.matchStock,
        help(QT_TRANSLATE_NOOP("CommandLine", "Scale the picture into the stock logo's frame first (default: on)")));
    // Accepts keep, crop or stretch in any case and stores the matching StockFit; default_str only
    // names "keep" in the help, leaving the field's own starting value unchanged.
    replaceCommand
        ->add_option("--fit", replace.fit.stockFit,
                     help(QT_TRANSLATE_NOOP(
                         "CommandLine",
                         "How the picture fills the stock frame: keep (proportions, black borders), crop, stretch")))
        ->transform(CLI::CheckedTransformer(std::map<std::string, StockFit>{{"keep", StockFit::KeepProportions},
                                                                            {"crop", StockFit::FillAndCrop},
                                                                            {"stretch", StockFit::Stretch}},
                                            CLI::ignore_case))
        ->default_str("keep")
        ->option_text("keep|crop|stretch");
    replaceCommand->add_flag(
        "--exact,!--no-exact", replace.fit.exactBudget,
        help(QT_TRANSLATE_NOOP("CommandLine", "One encoder run fills the old logo's room as exactly as it can "
                                              "(default: on); off: rising scales from --minimum + 1")));
    replaceCommand->add_flag(
        "--soften,!--no-soften", replace.fit.softenToFit,
        help(QT_TRANSLATE_NOOP("CommandLine", "With --exact, soften a picture too detailed for the room until it "
                                              "fits (default: on); off: such a picture is refused")));
    addJsonQuietForce(replaceCommand, common);
    addForce(replaceCommand, common);

    CLI::App* carrayCommand = app.add_subcommand(
        "carray", help(QT_TRANSLATE_NOOP("CommandLine", "Encode each picture and write it as C array text")));
    carrayCommand
        ->add_option("PICTURE", raw.pictures,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Picture files (BMP, JPEG, PNG) or patterns")))
        ->required();
    // Limited to 1..kLargestQuantiserScale, the same range as encode's --scale.
    carrayCommand
        ->add_option("--scale", carray.scale,
                     help(QT_TRANSLATE_NOOP("CommandLine", "I-frame quantiser scale (the window's compression)")))
        ->check(CLI::Range(1, kLargestQuantiserScale))
        ->capture_default_str()
        ->option_text("N");
    carrayCommand
        ->add_option("-o,--output", raw.outputFolder,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Folder for Lumvo_<name>.c (default: .)")))
        ->option_text("DIR");
    addArrayName(carrayCommand, raw);
    addJsonQuietForce(carrayCommand, common);
    addForce(carrayCommand, common);

    CLI::App* encodeCommand = app.add_subcommand(
        "encode", help(QT_TRANSLATE_NOOP("CommandLine", "Encode one picture as an MPEG-1 logo stream")));
    encodeCommand->add_option("PICTURE", raw.picture, help(QT_TRANSLATE_NOOP("CommandLine", "The picture")))
        ->required();
    // Kept so that --output-file can exclude it.
    CLI::Option* folderOption =
        encodeCommand
            ->add_option("-o,--output", raw.outputFolder,
                         help(QT_TRANSLATE_NOOP("CommandLine", "Folder for <name>.mpg, <name> from the picture's file "
                                                               "name (default: .)")))
            ->option_text("DIR");
    // Giving both --output-file and -o is a usage error.
    encodeCommand
        ->add_option("--output-file", raw.outputFile,
                     help(QT_TRANSLATE_NOOP("CommandLine", "The file to write, by its exact name (instead of -o)")))
        ->excludes(folderOption)
        ->option_text("FILE");
    // Kept so that --target-bytes can exclude it.
    CLI::Option* scaleOption =
        encodeCommand
            ->add_option("--scale", encodeScale, help(QT_TRANSLATE_NOOP("CommandLine", "I-frame quantiser scale")))
            ->check(CLI::Range(1, kLargestQuantiserScale))
            ->capture_default_str()
            ->option_text("N");
    // Limited to 1 through 1073741824 bytes (1 << 30); using it together with --scale is a usage
    // error.
    CLI::Option* targetOption =
        encodeCommand
            ->add_option("--target-bytes", targetBytes,
                         help(QT_TRANSLATE_NOOP("CommandLine", "Fill at most N bytes as exactly as the encoder can, as "
                                                               "replace fills a logo's room (instead of --scale)")))
            ->check(CLI::Range(std::int64_t(1), std::int64_t(1) << 30))
            ->excludes(scaleOption)
            ->option_text("N");
    // needs() makes --soften without --target-bytes a usage error.
    encodeCommand
        ->add_flag("--soften", encode.softenToFit,
                   help(QT_TRANSLATE_NOOP("CommandLine",
                                          "With --target-bytes, soften a picture too detailed for N bytes until "
                                          "it fits (default: off); off: such a picture is refused")))
        ->needs(targetOption);
    encodeCommand
        ->add_option("--size", raw.size,
                     help(QT_TRANSLATE_NOOP("CommandLine", "Scale the picture to WxH pixels first (16..4095 each)")))
        ->option_text("WxH");
    addJsonQuietForce(encodeCommand, common);
    addForce(encodeCommand, common);

    CLI::App* verifyCommand = app.add_subcommand(
        "verify", help(QT_TRANSLATE_NOOP("CommandLine", "Check that NEW differs from ORIGINAL only in the logo, its "
                                                        "checksums hold and its logo decodes")));
    verifyCommand->add_option("ORIGINAL", raw.original, help(QT_TRANSLATE_NOOP("CommandLine", "The original firmware")))
        ->required();
    verifyCommand
        ->add_option("NEW", raw.replaced, help(QT_TRANSLATE_NOOP("CommandLine", "The firmware with a new logo")))
        ->required();
    addLogoNumber(verifyCommand, verifyLogoNumber);
    addJsonQuietForce(verifyCommand, common);

    // A command's help flag is made before it takes over the group name above.
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        command->get_help_ptr()->group(optionsGroupName());

    // CLI11 only says that a command is missing; name the word it did not know.
    if (argc > 1 && argv[1][0] != '-') {
        // The test above lets "lumvo-cli --lang en info" through, because its first argument
        // starts with '-'.
        const std::string first = argv[1];
        const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
        // "lumvo-cli extrct a.bin" stops here with a message naming "extrct", instead of CLI11's
        // bare missing-command error.
        if (std::none_of(commands.begin(), commands.end(),
                         [&first](const CLI::App* command) { return command->get_name() == first; }))
            return usageError(QCoreApplication::translate("CommandLine",
                                                          "unknown command \"%1\"; the commands are info, extract, "
                                                          "replace, carray, encode and verify")
                                  .arg(QString::fromLocal8Bit(argv[1])));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the failure message and gives 0 for --help and
        // --version, which become kExitDone; any other code becomes kExitUsage.
        const int code = app.exit(error);
        return code == 0 ? kExitDone : kExitUsage;
    }

    // Names are checked after parsing: every path argument must decode.
    std::vector<std::string> paths = raw.firmwares;
    // Collects every list argument and, below, every single one, so one check covers them all
    // before anything is decoded.
    for (const auto* list : {&raw.pictures, &raw.replaceItems, &raw.replaceFirmwares})
        paths.insert(paths.end(), list->begin(), list->end());
    for (const std::string* one : {&raw.original, &raw.replaced, &raw.picture, &raw.outputFile, &raw.streamFolder,
                                   &raw.arrayFolder, &raw.pngFolder, &raw.outputFolder})
        paths.push_back(*one);
    // An empty result means every name decodes; the first one that fails is quoted in the message.
    if (const std::string bad = firstUndecodable(paths); !bad.empty())
        return usageError(
            QCoreApplication::translate("CommandLine", "the name \"%1\" is not valid in the system's encoding")
                .arg(QString::fromLocal8Bit(bad)));

    // Checked for every command; those without --array-name keep kDefaultArrayName here.
    const std::optional<QByteArray> arrayName =
        completeArrayDeclarator(QString::fromStdString(raw.arrayName).toLocal8Bit());
    if (!arrayName)
        return usageError(QCoreApplication::translate("CommandLine",
                                                      "\"%1\" is not a valid C array name; use letters, digits and "
                                                      "underscores, for example DVDTitle []")
                              .arg(QString::fromStdString(raw.arrayName)));
    // Every command finds its tools from the executable's own folder.
    common.toolDirectory = bundledToolDirectory(QCoreApplication::applicationDirPath());

    if (app.got_subcommand(info))
        return runInfoCommand({expandPatterns(decodedList(raw.firmwares))}, common);
    if (app.got_subcommand(extractCommand)) {
        extract.firmwares = expandPatterns(decodedList(raw.firmwares));
        // A null folder means "not asked for"; an empty one is the current folder.
        const auto folder = [](const std::string& text, bool given) {
            return given ? (text.empty() ? QStringLiteral(".") : decodedPath(text)) : QString();
        };
        // count() tells "--mpg ''" (the current folder) from no --mpg at all (null).
        extract.streamFolder = folder(raw.streamFolder, extractCommand->count("--mpg") > 0);
        extract.arrayFolder = folder(raw.arrayFolder, extractCommand->count("--c") > 0);
        extract.pngFolder = folder(raw.pngFolder, extractCommand->count("--png") > 0);
        if (extract.streamFolder.isNull() && extract.arrayFolder.isNull() && extract.pngFolder.isNull())
            return usageError(QCoreApplication::translate(
                "CommandLine", "extract: nothing to write; give --mpg, --c or --png with a folder"));
        extract.arrayName = *arrayName;
        return runExtractCommand(extract, common);
    }
    if (app.got_subcommand(replaceCommand)) {
        QStringList files = expandPatterns(decodedList(raw.replaceItems));
        if (raw.replaceFirmwares.empty()) {
            // Without --firmware, the first expanded file is the firmware: "replace fw.bin a.png
            // b.png" gives firmware fw.bin and pictures a.png and b.png; if the first argument is
            // a pattern matching several files, only the first match is the firmware and the rest
            // become pictures.
            if (files.size() < 2)
                return usageError(
                    QCoreApplication::translate("CommandLine", "replace: give a FIRMWARE and at least one PICTURE"));
            replace.firmwares = {files.takeFirst()};
        } else {
            // With --firmware, every positional file is a picture and each firmware gets all of
            // them.
            replace.firmwares = expandPatterns(decodedList(raw.replaceFirmwares));
        }
        replace.pictures = files;
        replace.outputFolder = decodedPath(raw.outputFolder);
        return runReplaceCommand(replace, common);
    }
    if (app.got_subcommand(carrayCommand)) {
        carray.pictures = expandPatterns(decodedList(raw.pictures));
        carray.arrayName = *arrayName;
        carray.outputFolder = decodedPath(raw.outputFolder);
        return runCArrayCommand(carray, common);
    }
    if (app.got_subcommand(encodeCommand)) {
        encode.picture = decodedPath(raw.picture);
        encode.outputFolder = decodedPath(raw.outputFolder);
        encode.outputFile = decodedPath(raw.outputFile);
        // The scale is always copied; a target given above it is what decides, as the options
        // exclude each other.
        encode.scale = encodeScale;
        if (encodeCommand->count("--target-bytes") > 0)
            encode.targetBytes = targetBytes;
        if (!raw.size.empty()) {
            // Only a given --size is parsed; an absent one leaves encode.size empty.
            encode.size = parsedSize(raw.size);
            if (!encode.size)
                return usageError(QCoreApplication::translate("CommandLine",
                                                              "encode: --size wants WxH, each from 16 to 4095, not "
                                                              "\"%1\"")
                                      .arg(QString::fromStdString(raw.size)));
        }
        // -o once named the file; a name ending in .mpg that is no folder is
        // still taken as one, so that scripts keep working, with a warning.
        if (encode.outputFolder.endsWith(QStringLiteral(".mpg"), Qt::CaseInsensitive) &&
            !QFileInfo(encode.outputFolder).isDir()) {
            // Moves the name into outputFile and leaves outputFolder empty: "-o logo.mpg" with no
            // such folder writes the file logo.mpg.
            encode.outputFile = std::exchange(encode.outputFolder, QString());
            // --quiet silences the warning, not the changed meaning.
            if (!common.quiet)
                printWarning(QCoreApplication::translate("CommandLine",
                                                         "-o names a folder; \"%1\" is written as a file as before, "
                                                         "but give a file with --output-file")
                                 .arg(QDir::toNativeSeparators(encode.outputFile)));
        }
        return runEncodeCommand(encode, common);
    }
    // Every other command has returned above and exactly one was required, so the one left is
    // verify.
    return runVerifyCommand({decodedPath(raw.original), decodedPath(raw.replaced), verifyLogoNumber}, common);
}

}  // namespace lumvo::cli
