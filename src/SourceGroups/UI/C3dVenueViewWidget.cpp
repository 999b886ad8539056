/*
 * Puts a mapping view of the venue above a row of four buttons that choose the direction it is
 * seen from. A click goes through its slot to SetViewDirection(), which stores the direction in
 * the project's view manager under the Patch view type and then resets the diagram. The view has
 * its SPL map switched off and is drawn solid. SetupUi() builds the children once and has to run
 * before the colours are set and the buttons connected, since both need them.
 */
#include "SourceGroups/UI/C3dVenueViewWidget.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
const QColor DayBackground(230, 230, 230);
const QColor NightBackground(27, 27, 27);
} // namespace

C3dVenueViewWidget::C3dVenueViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    // Without an application nothing is built and the child pointers stay null, so the slots
    // return early or skip the view.
    if (!m_application)
        return;
    SetupUi();
    // Colours the view for the current mode at once; the connection below takes care of later
    // changes. It must follow SetupUi(), because without a mapping view the slot returns without
    // doing anything.
    OnDayModeChanged(ToolkitSettings::Current().IsDayMode());
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
    {
        // Both resets lead to the same slot. If both arrive for one action, the view is merely
        // sized and repainted twice.
        connect(app, &ApplicationSignals::VenueReset, this, &C3dVenueViewWidget::OnVenueReset);
        connect(app, &ApplicationSignals::ApplicationReset, this, &C3dVenueViewWidget::OnVenueReset);
    }
    ToolkitSettings::HearLook(this, &C3dVenueViewWidget::OnDayModeChanged);
    connect(m_topButton, &QPushButton::clicked, this, &C3dVenueViewWidget::OnViewPortButtonTopClicked);
    connect(m_sideButton, &QPushButton::clicked, this, &C3dVenueViewWidget::OnViewPortButtonSideClicked);
    connect(m_endButton, &QPushButton::clicked, this, &C3dVenueViewWidget::OnViewPortButtonEndClicked);
    connect(m_isoButton, &QPushButton::clicked, this, &C3dVenueViewWidget::OnViewPortButtonIsoClicked);
}

ViewManager* C3dVenueViewWidget::Views() const
{
    // The project is replaced on load, so its view manager is asked for
    // each time instead of being kept from construction.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    // Null without an application or a project, so callers have to test the result. Do not store
    // it beyond the call.
    return project ? project->GetViewManager() : nullptr;
}

void C3dVenueViewWidget::SetupUi()
{
    // The mapping view doubles as the mark that the children exist. A second run would otherwise
    // build another set of them and overwrite the pointers.
    if (m_mappingView)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("venueViewContainer"));
    container->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(container);
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);

    m_mappingView = new C3dPlotMappingViewWidget(m_application, ViewPropertiesType::Patch, container);
    m_mappingView->setObjectName(QStringLiteral("venueMappingView"));
    // The view shrinks with its section (the dock's sections share a small
    // screen); the view buttons below it stay in sight.
    m_mappingView->setMinimumWidth(300);
    m_mappingView->setMinimumHeight(120);
    m_mappingView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_mappingView);

    auto* line = new QFrame(container);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    column->addWidget(line);

    m_buttonBar = new QWidget(container);
    m_buttonBar->setObjectName(QStringLiteral("venueViewButtonBar"));
    m_buttonBar->setContentsMargins(0, 3, 0, 8);
    m_buttonBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(m_buttonBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignHCenter);
    auto* legend = new LabelTrevalo(m_buttonBar);
    legend->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    legend->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonLegendPerspective_day.svg")));
    legend->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonLegendPerspective.svg")));
    row->addWidget(legend);
    // Creates a button and appends it to the row, so the order of the calls below is the order on
    // screen. The style depends on the place: Left for the first, Middle for the inner two, Right
    // for the last. A button added at either end means changing the style of its neighbour too.
    auto button = [this, row](const QString& text, const char* name, const char* style) {
        auto* created = new PushButtonTrevalo(m_buttonBar);
        created->setText(text);
        created->setObjectName(QLatin1String(name));
        created->setProperty("customStyle", QLatin1String(style));
        row->addWidget(created);
        return created;
    };
    m_topButton = button(tr("Top"), "pbVenueViewTop", "buttonKelvonDockDiagramOptionLeft");
    m_sideButton = button(tr("Side"), "pbVenueViewSide", "buttonKelvonDockDiagramOptionMiddle");
    m_endButton = button(tr("End"), "pbVenueViewEnd", "buttonKelvonDockDiagramOptionMiddle");
    m_isoButton = button(tr("Iso"), "pbVenueViewIso", "buttonKelvonDockDiagramOptionRight");
    column->addWidget(m_buttonBar);

    m_mappingView->SetShowSplMapping(false);
    m_mappingView->SetDrawMurmoraRefPoint(false);
    // Solid without writing the view's setting: the project a user only
    // opened stays as it was read.
    m_mappingView->GetDiagram()->SetAlwaysSolid(true);
}

// Stores one of the four listed directions; with another value the stored direction stays as it
// is. The diagram is reset in either case, so clicking the button of the current direction still
// resets the view.
void C3dVenueViewWidget::SetViewDirection(ApplicationExtended_Interface::ViewDirection direction)
{
    switch (direction)
    {
    case ApplicationExtended_Interface::Top:
    case ApplicationExtended_Interface::Side:
    case ApplicationExtended_Interface::End:
    case ApplicationExtended_Interface::Iso:
        // Stored before the reset below, so that the diagram is set up again with the new
        // direction. Without a project there is nowhere to store it and this step is skipped.
        if (ViewManager* views = Views())
            views->SetViewDirection(ViewPropertiesType::Patch, direction);
        break;
    default:
        break;
    }
    if (m_mappingView)
        m_mappingView->ResetDiagram();
}

void C3dVenueViewWidget::OnViewPortButtonTopClicked()
{
    SetViewDirection(ApplicationExtended_Interface::Top);
}

void C3dVenueViewWidget::OnViewPortButtonSideClicked()
{
    SetViewDirection(ApplicationExtended_Interface::Side);
}

void C3dVenueViewWidget::OnViewPortButtonEndClicked()
{
    SetViewDirection(ApplicationExtended_Interface::End);
}

void C3dVenueViewWidget::OnViewPortButtonIsoClicked()
{
    SetViewDirection(ApplicationExtended_Interface::Iso);
}

void C3dVenueViewWidget::OnDayModeChanged(bool dayMode)
{
    if (!m_mappingView)
        return;
    // Background and frame get the same colour, so that the frame does not stand out around the
    // diagram.
    const QColor color = dayMode ? DayBackground : NightBackground;
    m_mappingView->SetDiagramBackgroundColor(color);
    m_mappingView->SetDiagramFrameColor(color);
    m_mappingView->update();
}

void C3dVenueViewWidget::OnVenueReset()
{
    if (!m_mappingView)
        return;
    // Gives the view the full width and the height left over by the button bar: a widget of 500 x
    // 400 with a bar 40 high makes it 500 x 360. The view also sits in a layout, which sets its
    // geometry anew the next time it is activated.
    m_mappingView->resize(width(), height() - (m_buttonBar ? m_buttonBar->height() : 0));
    m_mappingView->update();
}
