// What the command line asked for, as plain values: the options every
// subcommand shares and each subcommand's own.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include "engine/fittingchoices.h"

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

struct ReplaceOptions {
    QStringList firmwares;
    QStringList pictures;
    QString outputFolder;
    engine::FittingChoices fit;  // the window's defaults unless an option says otherwise
    int logoNumber = 1;          // --logo: which still of the firmware is replaced
};

struct CArrayOptions {
    QStringList pictures;
    int scale = kDefaultEditScale;
    QString outputFolder;
    QByteArray arrayName;
};

struct EncodeOptions {
    QString picture;
    QString outputFolder;  // -o: the folder for NAME.mpg (empty: the current folder)
    QString outputFile;    // --output-file: the exact file; empty: NAME.mpg in outputFolder
    int scale = kDefaultEditScale;
    std::optional<qint64> targetBytes;  // fit into this many bytes instead of one scale
    bool softenToFit = false;           // with targetBytes: soften a picture too detailed for it
    std::optional<QSize> size;          // scale the picture to this size first
};

struct VerifyOptions {
    QString original;
    QString replaced;
    int logoNumber = 1;  // --logo: the still that was replaced
};

}  // namespace lumvo::cli
