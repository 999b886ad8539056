#include "Venue/UI/VenueView.h"

#include "Application/Controller/Application.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/UI/ViewTitle.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QListWidget>
#include <QSplitter>
#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

VenueView::VenueView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void VenueView::SetupUi()
{
    if (m_splitter)
        return;
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, tr("Venue"), tr("The venue's listening planes, obstacles and areas, and the plan they are drawn on."));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("venueSplitter"));
    m_splitter->setProperty("customStyle", QStringLiteral("splitterKelvonDefault"));
    m_planes = new QListWidget(m_splitter);
    m_planes->setObjectName(QStringLiteral("venuePlanes"));
    m_planes->setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
    auto* plan = new QWidget(m_splitter);
    plan->setObjectName(QStringLiteral("venuePlan"));
    plan->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    m_splitter->addWidget(m_planes);
    m_splitter->addWidget(plan);
    m_splitter->setStretchFactor(1, 3);
    layout->addWidget(m_splitter, 1);
    if (auto* application = dynamic_cast<Application*>(m_application))
    {
        connect(application, &Application::VenueReset, this, &VenueView::Update);
        connect(application, &Application::RoomSettingsChanged, this, &VenueView::Update);
    }
    Update();
}

void VenueView::Activate(QList<int> sizes)
{
    if (m_splitter && !sizes.isEmpty() && sizes.first() > 0)
        m_splitter->setSizes(sizes);
}

void VenueView::Update()
{
    if (!m_planes)
        return;
    m_planes->clear();
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (!venue)
        return;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
        m_planes->addItem(plane->GetName());
}

void VenueView::AddVenueDatabaseEntry(QAction* action)
{
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    if (!layout || !action || findChild<QPushButton*>(QStringLiteral("pbVenueDatabase")))
        return;
    auto* button = new QPushButton(action->text(), this);
    button->setObjectName(QStringLiteral("pbVenueDatabase"));
    button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    button->setToolTip(action->toolTip());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // Below the page's title, above the planes.
    layout->insertWidget(1, button, 0, Qt::AlignLeft);
}

QSplitter* VenueView::GetSplitter() const
{
    return m_splitter;
}

QStringList VenueView::GetPlaneNames() const
{
    QStringList names;
    for (int i = 0; m_planes && i < m_planes->count(); ++i)
        names << m_planes->item(i)->text();
    return names;
}
