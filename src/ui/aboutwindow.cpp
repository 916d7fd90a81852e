// The About window built in code: the program icon and three labels.
#include "ui/aboutwindow.h"

#include <QLabel>

#include "engine/programversion.h"
#include "ui/programicon.h"
#include "ui/windowfont.h"

using namespace lumvo::engine;

namespace lumvo::ui {

namespace {

QLabel* aboutLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& rect)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    // 宋体, bold, 12 pixels high (GB2312 text), or the nearest CJK font.
    label->setFont(windowFont(12, true));
    return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("关于"));
    setFixedSize(338, 146);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("图片框1"));
    icon->setGeometry(7, 16, 65, 43);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(programIconPixmap(32));

    aboutLabel(this, QStringLiteral("标题_标签1"), tr("作 者：%1").arg(QStringLiteral("Orvek")),
               QRect(130, 16, 160, 24));
    aboutLabel(this, QStringLiteral("标题_标签"), tr("版 本：%1").arg(QString::fromLatin1(kProgramVersion)),
               QRect(130, 44, 160, 24));
    aboutLabel(this, QStringLiteral("标题_标签2"), tr("E - Mail：%1").arg(QStringLiteral("logo@example.org")),
               QRect(130, 72, 160, 24));

    // The window's created event gives it its full caption.
    setWindowTitle(tr("关于 %1").arg(QString::fromLatin1(kProgramTitle)));
}

}  // namespace lumvo::ui
