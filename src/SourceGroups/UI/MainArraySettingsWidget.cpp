#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "Utility/UI/UiUtilities.h"
#include "ui_MainArraySettingsWidget.h"

#include <QLabel>
#include <QLayout>

namespace
{
constexpr int PanelWidth = 546;
constexpr int DialogButtonHeight = 24;
constexpr double NewtonsPerTonne = 9810.0;
} // namespace

MainArraySettingsWidget::MainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    if (!m_application)
        return;
    if (const Preferences* preferences = m_application->GetPreferences())
        m_configurationEditable = preferences->IsSourceGroupConfigurationEditable();
    ui = std::make_unique<Ui_MainArraySettingsWidgetClass>();
    m_relativeEditor = new MainArrayLoudspeakersSettingsWidgetRelative(m_application, this);
    ui->setupUi(this);
    ConfigureUi();
    FillLoudspeakerSeries();
    setFixedWidth(PanelWidth);
    ui->frmMultiEditing->setFixedWidth(PanelWidth);
    m_caption = ui->lblCabinetTableAllCabinetsCaption;
    m_table = new LoudspeakerTableView(m_application, Trevalo::SourceGroupMainArray, ui->frmLayoutCabinets);
    m_table->setFixedWidth(sizeHint().width());
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->frmLayoutCabinets->layout()->addWidget(m_table);
    FillHoistLoads();
    ui->frmMultiEditing->layout()->addWidget(m_relativeEditor);
    // Hiding these must not move the controls beside them.
    for (QWidget* widget : {static_cast<QWidget*>(ui->lblHoistLoad), static_cast<QWidget*>(ui->cbxCompressionHoist),
             static_cast<QWidget*>(ui->lblLoadBeamOrientation), static_cast<QWidget*>(ui->cbxLoadBeamPosition)})
    {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    for (PushButtonTrevalo* button : {ui->pbBeamcraftShowDialog, ui->pbContourCplShowDialog})
    {
        QIcon day(QStringLiteral(":/Resources/kelvonOptionMaxWindow_day.svg"));
        day.addFile(
            QStringLiteral(":/Resources/kelvonOptionMaxWindowDisabled_day.svg"), QSize(), QIcon::Disabled, QIcon::On);
        QIcon night(QStringLiteral(":/Resources/kelvonOptionMaxWindow.svg"));
        night.addFile(
            QStringLiteral(":/Resources/kelvonOptionMaxWindowDisabled.svg"), QSize(), QIcon::Disabled, QIcon::Off);
        night.addFile(
            QStringLiteral(":/Resources/kelvonOptionMaxWindowDisabled.svg"), QSize(), QIcon::Disabled, QIcon::On);
        button->SetIconDay(day);
        button->SetIconNight(night);
        button->setFixedHeight(DialogButtonHeight);
    }
    connect(m_table, &TableView::ScrollToWidget, this, &MainArraySettingsWidget::ScrollToWidget);
    connect(
        m_table, &LoudspeakerTableView::TableSelectionChanged, this, &MainArraySettingsWidget::OnTableSelectionChanged);
}

void MainArraySettingsWidget::ConfigureUi()
{
    ui->frmAdditionalRigging->hide();
    bool spatialAudio = false;
    const Project_Interface* project = m_application->GetProject();
    if (project && project->GetProjectServiceProvider())
        if (const QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings())
            spatialAudio = settings->IsPanorionEnabled();
    ui->frmFunctionGroup->setVisible(m_configurationEditable && spatialAudio);
}

void MainArraySettingsWidget::FillLoudspeakerSeries()
{
    const bool blocked = ui->cbxLoudspeakerSeries->blockSignals(true);
    for (QObject* plugin : PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupMainArray))
    {
        if (!plugin)
            continue;
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (!series || !series->CanAssembleMainArrays())
            continue;
        ui->cbxLoudspeakerSeries->addItem(series->GetName(), QVariant::fromValue(plugin));
    }
    ui->cbxLoudspeakerSeries->blockSignals(blocked);
}

void MainArraySettingsWidget::FillHoistLoads()
{
    ui->cbxCompressionHoist->addItem(tr("0.25 t"), 0.25 * NewtonsPerTonne);
    ui->cbxCompressionHoist->addItem(tr("0.5 t"), 0.5 * NewtonsPerTonne);
    ui->cbxCompressionHoist->addItem(tr("1.0 t"), 1.0 * NewtonsPerTonne);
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

Ui_MainArraySettingsWidgetClass* MainArraySettingsWidget::GetForm() const
{
    return ui.get();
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
