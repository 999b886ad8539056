#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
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
    m_relativeEditor = new MainArrayLoudspeakersSettingsWidgetRelative(m_application, this);
    layout->addWidget(m_relativeEditor);
    layout->addStretch();
    connect(m_table, &TableView::ScrollToWidget, this, &MainArraySettingsWidget::ScrollToWidget);
    connect(
        m_table, &LoudspeakerTableView::TableSelectionChanged, this, &MainArraySettingsWidget::OnTableSelectionChanged);
}

MainArrayLoudspeakersSettingsWidgetRelative* MainArraySettingsWidget::GetRelativeEditor() const
{
    return m_relativeEditor;
}

void MainArraySettingsWidget::OnTableSelectionChanged(QList<quint64> ids)
{
    if (!m_mainArray || !m_relativeEditor)
        return;
    if (ids.isEmpty())
        ids = m_table->GetSelectedLoudspeakersIds(false);
    const QList<QSharedPointer<Loudspeaker>> own = m_mainArray->GetLoudspeakers(false, true);
    const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext();
    const QList<QSharedPointer<Loudspeaker>> partners =
        partner ? partner->GetLoudspeakers(false, true) : QList<QSharedPointer<Loudspeaker>>();
    QList<QSharedPointer<Loudspeaker>> selected;
    for (int i = 0; i < own.size(); ++i)
    {
        if (!ids.contains(own.at(i)->GetUniqueId()))
            continue;
        selected << own.at(i);
        if (i < partners.size())
            selected << partners.at(i);
    }
    m_relativeEditor->SetLoudspeakers(selected);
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
    if (m_relativeEditor && mainArray)
        m_relativeEditor->UpdateWidgetsWidth(mainArray);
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
