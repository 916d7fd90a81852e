<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CArrayCommand</name>
    <message>
        <source>the encoding did not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (scale %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Print one JSON document with every item&apos;s outcome and figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print nothing but failures (on standard error)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items worked on at once (default: the number of cores)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace output files that exist (kept by default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The C array&apos;s declarator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lumvo-cli: extract, replace and check the boot logo of 8202L DVD-player firmware without a window. Patterns such as *.bin are expanded by the program when the shell did not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of help and messages: zh_CN or en (default: from LC_ALL, LC_MESSAGES or LANG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit codes: 0 every item done, 1 some item failed (named on standard error), 2 usage error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format, checksums and logo facts of each firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware files or patterns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write each firmware&apos;s logo as .mpg, C array text or PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for &lt;name&gt;.mpg, the logo stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for Lumvo_&lt;name&gt;.c, the logo as C array text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for &lt;name&gt;.png, the logo&apos;s picture decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One new firmware per picture, checked before it is kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIRMWARE then PICTURE…; only PICTURE… when --firmware is given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A firmware (file or pattern) that gets every picture; may be repeated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for the new firmware files (default: .)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trials start at scale minimum + 1 (the window&apos;s minimum)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At most this many trials (the window&apos;s maximum; not with --exact)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale the picture into the stock logo&apos;s frame first (default: on)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the picture fills the stock frame: keep (proportions, black borders), crop, stretch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One encoder run fills the old logo&apos;s room as exactly as it can (default: on); off: rising scales from --minimum + 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encode each picture and write it as C array text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture files (BMP, JPEG, PNG) or patterns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I-frame quantiser scale (the window&apos;s compression)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for Lumvo_&lt;name&gt;.c (default: .)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encode one picture as an MPEG-1 logo stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The .mpg file to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I-frame quantiser scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the lowest scale whose stream has at most N bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale the picture to WxH pixels first (16..4095 each)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that NEW differs from ORIGINAL only in the logo, its checksums hold and its logo decodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware with a new logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;; the commands are info, extract, replace, carray, encode and verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is not valid in the system&apos;s encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid C array name; use letters, digits and underscores, for example DVDTitle []</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extract: nothing to write; give --mpg, --c or --png with a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace: give a FIRMWARE and at least one PICTURE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encode: --size wants WxH, each from 16 to 4095, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncodeCommand</name>
    <message>
        <source>cannot scale the picture to %1x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no scale up to %1 gives a stream of %2 bytes or fewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 bytes, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtractCommand</name>
    <message>
        <source>the logo does not decode: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logo&apos;s picture could not be made into a PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no logo: the first end code comes before the first sequence header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logo of %1 bytes, %2 -&gt; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logo of %1 bytes -&gt; %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a readable BMP or JPEG picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot remove the working file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot start the tool &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tool &quot;%1&quot; failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tool wrote no &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tool left &quot;%1&quot; empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no MPEG-1 logo (sequence header through end code) found in &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new firmware &quot;%1&quot; is not of its format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a checksum of the new firmware &quot;%1&quot; is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a checksum of the new firmware &quot;%1&quot; is wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new firmware &quot;%1&quot; unpacks to another length than the original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new firmware &quot;%1&quot; differs from the original outside the logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logo in the new firmware &quot;%1&quot; differs from the encoded one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logo in &quot;%1&quot; does not decode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareCheck</name>
    <message>
        <source>the new firmware&apos;s %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the original: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the original holds no logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot unpack the new firmware: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new firmware unpacks to %1 bytes, the original to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the original&apos;s logo lies outside its firmware content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new firmware differs from the original outside the logo, at offset %1 of the unpacked image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logo&apos;s places hold different bytes (at %1 and %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new logo does not decode: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2; only the logo differs (%3 place); new logo %4, %5 of %6 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2; only the logo differs (%3 places); new logo %4, %5 of %6 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareFacts</name>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumvo container, packed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumvo container, unpacked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8202-family image, stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8202-family image, unpacked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no checksums</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checksums hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checksums wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (mode %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpFormatter</name>
    <message>
        <source>Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUBCOMMAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUBCOMMANDS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REQUIRED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excludes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Env</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcommands</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoCommand</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no logo: the first end code comes before the first sequence header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logo&apos;s headers do not read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2; logo at %3, %4 bytes, %5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemBatch</name>
    <message>
        <source>cannot make a private working folder in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogoFacts</name>
    <message>
        <source>%1x%2, %3 pictures/s, %4 picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x%2, %3 pictures/s, %4 pictures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>&quot;%1&quot; exists; give --force to replace it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make the folder &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParseErrorText</name>
    <message>
        <source>A subcommand is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 excludes %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 requires %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following argument was not expected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following arguments were not expected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: Value %2 not in range %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not one of the allowed values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 required %3 missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the command line is not valid: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceCommand</name>
    <message>
        <source>the picture does not fit the logo&apos;s %1 bytes: the smallest stream reached is %2 bytes (%3 trials, last scale %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture does not fit the logo&apos;s %1 bytes within %2 trials (last scale %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the firmware holds no logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the replacement did not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new firmware failed its check: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 of %4 bytes, checked); unknown format: no checksum was updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 of %4 bytes, checked)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another item would write the same output &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Run with --help for more information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
