// What the command line asked for, as plain values: the options every
// subcommand shares and each subcommand's own.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumvo::cli {

struct CommonOptions {
    bool json = false;   // one JSON document on standard output
    bool quiet = false;  // nothing on standard output; failures still on standard error
    bool force = false;  // replace output files that exist
    int jobs = 1;        // items worked on at once
    QString toolDirectory;
};

// The window's defaults, so that a command without options gives what the window gives.
inline constexpr char kDefaultArrayName[] = "DVDTitle []";
inline constexpr int kDefaultEditScale = 10;
inline constexpr int kDefaultMinimumScale = 4;
inline constexpr int kDefaultMaximumTrials = 30;

struct InfoOptions {
    QStringList firmwares;
};

struct ExtractOptions {
    QStringList firmwares;
    QString streamFolder;  // --mpg
    QString arrayFolder;   // --c
    QString pngFolder;     // --png
    QByteArray arrayName;  // the completed C declarator
    int logoNumber = 1;    // --logo: which still, counted from 1 (1: the logo as the window takes it)
};

// How a picture is fitted into a firmware's logo room: the window's
// defaults (matched to the stock logo's frame with its proportions kept, one
// exact-budget run softening a picture too large for the room), or the
// rising scale of minimum and maximum alone. New fitting choices are added
// here and passed on in replacecommand.cpp's encoding settings.
enum class CliStockFit { Keep, Crop, Stretch };

struct FitOptions {
    int minimum = kDefaultMinimumScale;   // trials use scales minimum + 1, minimum + 2, ...
    int maximum = kDefaultMaximumTrials;  // at most this many trials (not in exact mode)
    bool matchStock = true;               // scaled into the stock logo's frame first
    CliStockFit stockFit = CliStockFit::Keep;
    bool exactBudget = true;  // one encoder run fills the room; rising scales otherwise
    bool softenToFit = true;  // with exactBudget: a picture too large is softened until it fits
};

struct ReplaceOptions {
    QStringList firmwares;
    QStringList pictures;
    QString outputFolder;
    FitOptions fit;
    int logoNumber = 1;  // --logo: which still of the firmware is replaced
};

struct CArrayOptions {
    QStringList pictures;
    int scale = kDefaultEditScale;
    QString outputFolder;
    QByteArray arrayName;
};

struct EncodeOptions {
    QString picture;
    QString output;
    int scale = kDefaultEditScale;
    std::optional<qint64> targetBytes;  // fit into this many bytes instead of one scale
    std::optional<QSize> size;          // scale the picture to this size first
};

struct VerifyOptions {
    QString original;
    QString replaced;
    int logoNumber = 1;  // --logo: the still that was replaced
};

}  // namespace lumvo::cli
