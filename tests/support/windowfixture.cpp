/*
 * Places tools and picture files in one temporary program directory and opens the main window on
 * it with scripted dialogs that the window owns, the fixture keeping a raw pointer to them that
 * close() clears. Free helpers build fixed pictures and holding shell snippets, and close a window
 * when a file appears.
 */
#include "windowfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::app;
using namespace lumvo::ui;

// The window tests expect the Chinese texts whatever the machine's locale.
WindowFixture::WindowFixture()
{
    installLanguage(Language::Chinese);
}

bool WindowFixture::installTools(const QStringList& toolNames) const
{
    for (const QString& name : toolNames) {
        const QString source = QStringLiteral(LUMVO_PROGRAM_DIR) + QLatin1Char('/') + name;
        const QString target = file(name);
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first;
        // the source's permissions are copied so that an executable tool stays runnable.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
        QFile::setPermissions(target, QFile::permissions(source));
    }
    return true;
}

QString WindowFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    // An open failure or a short write gives an empty path rather than the path of a partial file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return path;
}

QString WindowFixture::addPictureEntry(CheckListBox* list, const QString& fileName, const QByteArray& bytes,
                                       bool checked) const
{
    const QString path = writeFile(QStringLiteral("pics/") + fileName, bytes);
    list->setEntryChecked(list->addEntry(path), checked);
    return path;
}

QString WindowFixture::addMissingPictureEntry(CheckListBox* list, const QString& fileName) const
{
    const QString path = file(QStringLiteral("pics/") + fileName);
    list->setEntryChecked(list->addEntry(path), true);
    return path;
}

MainWindow& WindowFixture::open()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before ownership moves into the window, so it is valid only while
    // window_ lives.
    dialogs_ = dialogs.get();
    window_ = std::make_unique<MainWindow>(Workspace(programDirectory()), std::move(dialogs));
    return *window_;
}

void WindowFixture::close()
{
    if (window_)
        window_->close();
    window_.reset();
    // Destroying the window destroys the dialogs with it, so the pointer is cleared at the same
    // time.
    dialogs_ = nullptr;
}

QImage noisePicture(int width, int height)
{
    QImage noise(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A linear congruential step from a fixed seed, so every run gives the same pixels;
            // three of the state's bytes become red, green and blue.
            state = state * 1103515245u + 12345u;
            noise.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 255, int(state >> 8) & 255));
        }
    return noise;
}

QByteArray pictureFileBytes(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / qMax(1, width - 1), (y * 255) / qMax(1, height - 1), 128));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray holdingShellLines(const QByteArray& condition)
{
    // 400 sleeps of 0.05 s cap the hold at 20 s. held.log is written only if the loop runs to its
    // end.
    return "if " + condition +
           "; then\n"
           "  touch tool-held\n"
           "  i=0\n"
           "  while [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
           "  echo 'held to the end' > held.log\n"
           "fi\n";
}

CloseWhenFileAppears::CloseWhenFileAppears(QWidget& window, const QString& path)
{
    QObject::connect(&looks_, &QTimer::timeout, [this, &window, path] {
        // Once answer_ is set, later ticks do nothing, so the close is asked for only once.
        if (answer_ >= 0 || !QFile::exists(path))
            return;
        answer_ = window.close() ? 1 : 0;
        visibleAfterClose_ = window.isVisible();
    });
    looks_.start(10);
}
