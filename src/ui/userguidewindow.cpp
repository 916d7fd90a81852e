// The user guide window: a read-only text browser over the built-in guide.
#include "ui/userguidewindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace lumvo::app;

namespace lumvo::ui {

QString userGuideText(Language language)
{
    // The resource name carries the language's code, so each language reads its own built-in guide
    // file; a language without one gets an empty string here.
    QFile guide(QStringLiteral(":/docs/user-guide.%1.md").arg(languageCode(language)));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(guide.readAll());
}

UserGuideWindow::UserGuideWindow(Language language, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("userGuideWindow"));
    setWindowTitle(tr("Lumvo 使用说明"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("userGuideText"));
    text->setOpenExternalLinks(true);
    // A guide that failed to load reaches setMarkdown as an empty string, so the window opens
    // blank rather than showing an error.
    text->setMarkdown(userGuideText(language));
    auto* layout = new QVBoxLayout(this);
    // With no margins, the browser fills the whole dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    resize(760, 600);
}

}  // namespace lumvo::ui
