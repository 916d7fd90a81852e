// The user guide in a window of its own: the guide of the window's language,
// built into the program, shown as formatted text.
#pragma once

#include <QDialog>

#include "app/language.h"

namespace lumvo::ui {

class UserGuideWindow : public QDialog {
    Q_OBJECT
public:
    explicit UserGuideWindow(app::Language language, QWidget* parent = nullptr);
};

// The guide's Markdown text in `language`; empty when the program lacks it.
QString userGuideText(app::Language language);

}  // namespace lumvo::ui
