// The About window: the program icon, the author, the version and a contact address.
#pragma once

#include <QDialog>

namespace lumvo::ui {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace lumvo::ui
