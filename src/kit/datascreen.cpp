#include "kit/datascreen.h"

#include "kit/formbinding.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace {

const QString DefaultReadyText = QStringLiteral("Pronto per archiviare una nuova scheda...");

}  // namespace

void WorkScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

DataScreen::DataScreen(const QString& caption, const QString& archivePath, const RecordLayout& layout, QWidget* parent)
    : WorkScreen(parent), m_browser(archivePath, layout), m_readyText(DefaultReadyText)
{
    prepareWindow(this, caption);
    browse = new BrowseController(this, m_browser, nullptr, {});
}

Record DataScreen::shownRecord() const
{
    return FormBinding::read(const_cast<DataScreen*>(this), m_browser.layout());
}

QLineEdit* DataScreen::field(const QString& name) const
{
    const QString objectName = QStringLiteral("txt") + name;
    // A drop-down's own line edit carries no name: the first match by name is the field.
    for (QLineEdit* edit : findChildren<QLineEdit*>(objectName))
        if (edit->objectName() == objectName)
            return edit;
    if (auto* combo = findChild<QComboBox*>(objectName))
        return combo->lineEdit();
    return nullptr;
}

void DataScreen::addBrowseArrows(ScreenToolbar& bar)
{
    if (!lblPosizione)
        setPositionLabel(positionLabel(this));
    const ScreenToolbar::BrowseArrows arrows = bar.addBrowseArrows(lblPosizione);
    browse->connectArrows(arrows.first, arrows.previous, arrows.next, arrows.last);
}

void DataScreen::setPositionLabel(QLabel* label)
{
    lblPosizione = label;
    browse->setPositionLabel(label);
}

void DataScreen::stack(QWidget* toolbar, QLayout* body)
{
    if (!panInfo)
        panInfo = hintBarLabel(m_readyText, this);
    stackScreen(this, toolbar, body, panInfo);
}

void DataScreen::finishFrame(const Hints& hints, BrowseController::Hooks hooks, QWidget* background)
{
    m_hints = new HintBar(panInfo, background ? background : this);
    m_hints->add(hints);
    browse->setHooks(std::move(hooks));
}

void DataScreen::newRecordClick()
{
    browse->newRecord();
    focusFirstField();
}

void DataScreen::startWork()
{
    browse->newRecord();
    panInfo->setText(m_readyText);
    focusFirstField();
}

void DataScreen::showEvent(QShowEvent* event)
{
    WorkScreen::showEvent(event);
    if (event->spontaneous())
        return;
    startWork();
}
