#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "Utility/UI/UiUtilities.h"

#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int PanelWidth = 546;
}

MainArraySettingsWidget::MainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    if (!m_application)
        return;
    if (const Preferences* preferences = m_application->GetPreferences())
        m_configurationEditable = preferences->IsSourceGroupConfigurationEditable();
    UiUtilities::SetCustomStyleSheet(this, QStringLiteral("widgetKelvonDefault"));
    setFixedWidth(PanelWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(6);
    m_caption = new QLabel(tr("Cabinets"), this);
    m_caption->setObjectName(QStringLiteral("lblCabinetTableAllCabinetsCaption"));
    UiUtilities::SetCustomStyleSheet(m_caption, QStringLiteral("labelKelvonDark"));
    layout->addWidget(m_caption);
    m_table = new LoudspeakerTableView(m_application, Trevalo::SourceGroupMainArray, this);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_table);
    layout->addStretch();
    connect(m_table, &TableView::ScrollToWidget, this, &MainArraySettingsWidget::ScrollToWidget);
}

LoudspeakerTableView* MainArraySettingsWidget::GetLoudspeakerTable() const
{
    return m_table;
}

MainArraySettingsWidget::~MainArraySettingsWidget()
{
    emit AboutToDelete();
    m_mainArray.reset();
}

void MainArraySettingsWidget::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    m_mainArray = mainArray;
    if (m_table)
        m_table->SetSourceGroup(mainArray);
}

QSharedPointer<MainArrayController> MainArraySettingsWidget::GetMainArray() const
{
    return m_mainArray;
}

void MainArraySettingsWidget::SetConfigurationEditable(bool editable)
{
    m_configurationEditable = editable;
}

bool MainArraySettingsWidget::IsConfigurationEditable() const
{
    return m_configurationEditable;
}

void MainArraySettingsWidget::ShowBeamcraftSection(bool show)
{
    Q_UNUSED(show)
}
