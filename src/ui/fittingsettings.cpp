// The replace page's own fitting settings: stock matching with its fit mode,
// and exact-budget fitting with its softening. They live in Lumvo.ini under
// a section of their own, are read when the window is built and stored at
// every change the user makes, so a test or a second window sees what the
// user chose.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>

#include "app/settingsfile.h"
#include "ui/replacepage.h"
#include "ui/windowframe.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace lumvo::ui {

namespace {

// The fit mode matters only when pictures are matched to the stock frame,
// softening only with an exact fit; the maximum number of trials does not
// apply to an exact fit, which says so (the box stays usable: it is one of
// the catalogue's controls, which users know from the program's first form).
void showWhichSettingsApply(const ReplacePageControls& c)
{
    c.stockFit->setEnabled(c.matchStock->isChecked());
    c.softenToFit->setEnabled(c.exactBudget->isChecked());
    c.maximumTrials->setToolTip(c.exactBudget->isChecked() ? ReplacePage::tr("精确填满时不限制尝试次数") : QString());
}

}  // namespace

void ReplacePage::loadLogoFittingSettings()
{
    const FittingChoices settings = readLogoFittingSettings(frame_.settingsFile());
    controls_.matchStock->setChecked(settings.matchStock);
    controls_.stockFit->setCurrentIndex(int(settings.stockFit));
    controls_.exactBudget->setChecked(settings.exactBudget);
    controls_.softenToFit->setChecked(settings.softenToFit);
    showWhichSettingsApply(controls_);
}

void ReplacePage::storeLogoFittingSettings()
{
    showWhichSettingsApply(controls_);
    writeLogoFittingSettings(frame_.settingsFile(), fittingChoices());
}

FittingChoices ReplacePage::fittingChoices() const
{
    const ReplacePageControls& c = controls_;
    FittingChoices choices;
    choices.minimum = c.minimumScale->value();
    choices.maximum = c.maximumTrials->value();
    choices.matchStock = c.matchStock->isChecked();
    choices.stockFit = StockFit(qBound(0, c.stockFit->currentIndex(), int(StockFit::Stretch)));
    choices.exactBudget = c.exactBudget->isChecked();
    choices.softenToFit = c.softenToFit->isChecked();
    return choices;
}

}  // namespace lumvo::ui
