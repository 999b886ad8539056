#include "Snapshots/UI/SnapshotView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Utility/UI/ViewTitle.h"

#include <QListWidget>
#include <QVBoxLayout>

SnapshotView::SnapshotView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, tr("Snapshots"), tr("Stored states of the source groups that the remote control recalls."));
    m_snapshots = new QListWidget(this);
    m_snapshots->setObjectName(QStringLiteral("snapshots"));
    m_snapshots->setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
    layout->addWidget(m_snapshots, 1);
}

void SnapshotView::Activate()
{
    m_snapshots->clear();
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const SnapshotsManager* snapshots = project ? project->GetSnapshotsManager() : nullptr;
    if (!snapshots)
        return;
    for (const Snapshot* snapshot : snapshots->GetSnapshots())
        m_snapshots->addItem(snapshot->GetName());
}

QStringList SnapshotView::GetSnapshotNames() const
{
    QStringList names;
    for (int i = 0; i < m_snapshots->count(); ++i)
        names << m_snapshots->item(i)->text();
    return names;
}
