#include "Snapshots/UI/SnapshotView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Utility/Controller/NameRule.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/UI/ViewTitle.h"
#include "kvCore/ShownText.h"
#include "ui_SnapshotView.h"

#include <QTableWidget>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
const char* const DateFormat = "dd.MM.yyyy hh:mm:ss";
constexpr int PendingMark = -1;
// An entry's name as the snapshot carries it; the row shows its hidden
// characters as marks.
constexpr int NameRole = Qt::UserRole + 1;

QTableWidgetItem* NamedItem(const QString& name)
{
    auto* item = new QTableWidgetItem(ShownText::Line(name));
    item->setData(NameRole, name);
    return item;
}
} // namespace

SnapshotView::SnapshotView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_app(application)
{
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, tr("Snapshots"), tr("Stored states of the source groups that the remote control recalls."));
    if (!m_app)
        return;
    const Project_Interface* project = m_app->GetProject();
    m_snapshotsManager = project ? project->GetSnapshotsManager() : nullptr;
    auto* content = new QWidget(this);
    m_ui = std::make_unique<Ui_snapshotTabClass>();
    m_ui->setupUi(content);
    ShownField::Follow(m_ui->edSnapshotView_Name);
    ShownField::Follow(m_ui->edSnapshotView_Comment);
    layout->addWidget(content, 1);
    // The form's own slots are this page's: connect them by name here.
    QMetaObject::connectSlotsByName(this);
    m_newSnapshotPending = false;
    m_activeTable = nullptr;
    m_ui->twSnapshotView_Snapshot->setCurrentIndex(0);
    if (!m_activeTable)
        on_twSnapshotView_Snapshot_currentChanged(0);
    m_ui->twSnapshotView_Snapshot->installEventFilter(this);
    m_ui->edSnapshotView_Comment->installEventFilter(this);
    for (QTableWidget* list : {SnapshotList(), SystemSettingList()})
        list->installEventFilter(this);
    connect(m_ui->edSnapshotView_Comment, &QTextEdit::textChanged, this, [this] {
        if (m_ui->edSnapshotView_Comment->hasFocus())
            TakeTypedComment();
    });
    for (QTableWidget* list : {SnapshotList(), SystemSettingList()})
        list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on the page's ground takes the focus from a field; Tab passes
    // the page itself, which draws no focus of its own.
    setFocusPolicy(Qt::ClickFocus);
    m_ui->pbSnapshotView_Add->setFocus();
    m_ui->pbSnapshotView_Add->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionAdd_day.svg")));
    m_ui->pbSnapshotView_Add->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionAdd.svg")));
    // Both remove buttons carry the remove sign beside their text, as the
    // add button carries its own: the texts alone read alike.
    for (PushButtonTrevalo* remove : {m_ui->pbSnapshotView_Remove, m_ui->pbSystemSettingView_Remove})
    {
        remove->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionRemove_day.svg")));
        remove->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionRemove.svg")));
    }
    if (ApplicationSignals* app = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(app, &ApplicationSignals::ApplicationReset, this, &SnapshotView::OnApplicationReset);
        // A new snapshot not stored yet is saved with the project, as Store
        // would store it.
        connect(app, &ApplicationSignals::TakingPendingEdits, this, [this](bool* taken) {
            if (m_newSnapshotPending && !StorePendingSnapshot(ShownField::Taken(m_ui->edSnapshotView_Name)))
                *taken = false;
        });
    }
}

SnapshotView::~SnapshotView() = default;

QTableWidget* SnapshotView::SnapshotList() const
{
    return m_ui ? m_ui->tableWidget : nullptr;
}

QTableWidget* SnapshotView::SystemSettingList() const
{
    return m_ui ? m_ui->tableWidget_1 : nullptr;
}

Snapshot* SnapshotView::SnapshotOf(const QTableWidgetItem* item)
{
    return item ? qobject_cast<Snapshot*>(item->data(Qt::UserRole).value<QObject*>()) : nullptr;
}

QString SnapshotView::NameOf(const QTableWidgetItem* item)
{
    return item ? item->data(NameRole).toString() : QString();
}

bool SnapshotView::IsPendingEntry(const QTableWidgetItem* item)
{
    const QVariant data = item ? item->data(Qt::UserRole) : QVariant();
    return data.type() == QVariant::Int && data.toInt() == PendingMark;
}

void SnapshotView::Activate()
{
    if (!m_ui)
        return;
    RebuildItemList();
    UpdateUi();
}

void SnapshotView::OnApplicationReset()
{
    m_newSnapshotPending = false;
    m_editCountOfPendingAlone.reset();
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    m_snapshotsManager = project ? project->GetSnapshotsManager() : nullptr;
    Activate();
}

Snapshot* SnapshotView::GetCurrentSnapshot() const
{
    if (!m_activeTable || m_activeTable->selectedItems().size() != 1)
        return nullptr;
    return SnapshotOf(m_activeTable->currentItem());
}

QStringList SnapshotView::SelectedSnapshots() const
{
    QStringList names;
    if (m_activeTable)
        for (const QTableWidgetItem* item : m_activeTable->selectedItems())
            names << NameOf(item);
    return names;
}

bool SnapshotView::SelectItem(const QString& name)
{
    if (!m_activeTable)
        return false;
    for (int row = 0; row < m_activeTable->rowCount(); ++row)
    {
        QTableWidgetItem* item = m_activeTable->item(row, 0);
        if (item && NameOf(item) == name)
        {
            m_activeTable->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return false;
}

void SnapshotView::UpdateSnapshot(Snapshot* snapshot, const QString& name, Stamp stamp)
{
    if (!snapshot)
        return;
    snapshot->SetComment(ShownField::Taken(m_ui->edSnapshotView_Comment));
    if (stamp == Stamp::Now)
        snapshot->SetCreatedOn(QDateTime::currentDateTimeUtc());
    snapshot->SetName(name);
    // Its entry takes the name at once, so that the lists filled anew find
    // it selected: a moment without a selection would disable the fields
    // and buttons and send the focus off the one that has or gets it.
    for (QTableWidget* list : {SnapshotList(), SystemSettingList()})
        for (int row = 0; row < list->rowCount(); ++row)
        {
            QTableWidgetItem* item = list->item(row, 0);
            if (SnapshotOf(item) == snapshot)
            {
                item->setText(ShownText::Line(name));
                item->setData(NameRole, name);
            }
        }
    m_app->SetChanged(true);
}

QString SnapshotView::NameTitle()
{
    return tr("Snapshot name");
}

bool SnapshotView::AcceptName(const QString& name)
{
    return InputRefusal::AcceptName(m_app, NameTitle(), name);
}

void SnapshotView::ReplaceSnapshot(const QString& name, const QString& newName)
{
    if (!m_activeTable || !m_snapshotsManager)
        return;
    for (int row = 0; row < m_activeTable->rowCount(); ++row)
    {
        const QTableWidgetItem* item = m_activeTable->item(row, 0);
        if (!item || NameOf(item) != name)
            continue;
        if (Snapshot* snapshot = SnapshotOf(item))
        {
            snapshot->ClearEntries();
            m_snapshotsManager->FillSnapshot(snapshot);
            UpdateSnapshot(snapshot, newName);
        }
        return;
    }
}

void SnapshotView::RebuildItemList()
{
    if (!m_ui)
        return;
    QSignalBlocker blockSnapshots(SnapshotList());
    QSignalBlocker blockSystemSettings(SystemSettingList());
    // A new snapshot not stored yet keeps its entry (and its typed name and
    // comment in the fields) while the lists are filled anew.
    const QTableWidgetItem* pending = nullptr;
    for (int row = 0; m_newSnapshotPending && row < SnapshotList()->rowCount() && !pending; ++row)
        if (IsPendingEntry(SnapshotList()->item(row, 0)))
            pending = SnapshotList()->item(row, 0);
    const QString pendingName = pending ? NameOf(pending) : tr("My snapshot");
    const QStringList selected = SelectedSnapshots();
    const QString current =
        m_activeTable && m_activeTable->currentItem() ? NameOf(m_activeTable->currentItem()) : QString();
    for (QTableWidget* list : {SnapshotList(), SystemSettingList()})
        list->setRowCount(0);
    if (m_snapshotsManager)
        for (Snapshot* snapshot : m_snapshotsManager->GetSnapshots())
        {
            QTableWidget* list = snapshot->GetSnapshotType() == Snapshot::SnapshotTypeRegular ? SnapshotList()
                : snapshot->GetSnapshotType() == Snapshot::SnapshotTypeSystemSettings         ? SystemSettingList()
                                                                                              : nullptr;
            if (!list)
                continue;
            QTableWidgetItem* item = NamedItem(snapshot->GetName());
            item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(snapshot));
            const int row = list->rowCount();
            list->insertRow(row);
            list->setItem(row, 0, item);
        }
    QTableWidgetItem* pendingItem = m_newSnapshotPending ? AppendPendingEntry(pendingName) : nullptr;
    if (!m_activeTable)
        return;
    m_activeTable->clearSelection();
    if (pendingItem && m_activeTable == SnapshotList())
    {
        m_activeTable->setCurrentItem(pendingItem, QItemSelectionModel::ClearAndSelect);
        return;
    }
    auto firstNamed = [this](const QString& name) -> QTableWidgetItem* {
        for (int row = 0; row < m_activeTable->rowCount(); ++row)
            if (NameOf(m_activeTable->item(row, 0)) == name)
                return m_activeTable->item(row, 0);
        return nullptr;
    };
    for (const QString& name : selected)
        if (QTableWidgetItem* item = firstNamed(name))
            item->setSelected(true);
    // The current row comes back as it was: one the keys reached without
    // selecting it stays unselected.
    if (QTableWidgetItem* item = firstNamed(current))
        m_activeTable->selectionModel()->setCurrentIndex(
            m_activeTable->model()->index(item->row(), item->column()), QItemSelectionModel::NoUpdate);
}

QTableWidgetItem* SnapshotView::AppendPendingEntry(const QString& name)
{
    QTableWidget* list = SnapshotList();
    QTableWidgetItem* item = NamedItem(name);
    item->setData(Qt::UserRole, PendingMark);
    QSignalBlocker block(list);
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, 0, item);
    return item;
}

void SnapshotView::UpdateUi()
{
    if (!m_activeTable)
        return;
    const int n = m_activeTable->selectedItems().size();
    const Snapshot* currentSnapshot = GetCurrentSnapshot();
    const Snapshot* projectSnapshot = m_snapshotsManager ? m_snapshotsManager->GetProjectSnapshot() : nullptr;
    const bool isProjectSnapshot = !m_newSnapshotPending && n == 1 && m_activeTable->currentItem() && currentSnapshot
        && projectSnapshot && currentSnapshot->GetUniqueId() == projectSnapshot->GetUniqueId();
    const bool snapshotList = m_activeTable == SnapshotList();
    if (snapshotList)
        m_ui->pbSnapshotView_Add->setEnabled(!m_newSnapshotPending);
    m_ui->pbSnapshotView_Remove->setEnabled(!m_newSnapshotPending && n > 0 && !isProjectSnapshot);
    m_ui->pbSystemSettingView_Remove->setEnabled(n > 0 && !isProjectSnapshot);
    m_ui->pbSnapshotView_Store->setEnabled(snapshotList && n == 1 && !isProjectSnapshot);
    const bool fields = n == 1 && !isProjectSnapshot;
    m_ui->edSnapshotView_Name->setEnabled(fields);
    m_ui->edSnapshotView_CreatedOn->setEnabled(fields);
    m_ui->edSnapshotView_Comment->setEnabled(fields);
    if (n == 1 && !m_newSnapshotPending && currentSnapshot)
    {
        ShownField::Show(m_ui->edSnapshotView_Name, currentSnapshot->GetName());
        ShownField::Show(m_ui->edSnapshotView_Comment, currentSnapshot->GetComment());
        m_ui->edSnapshotView_CreatedOn->setText(
            currentSnapshot->GetCreatedOn().toLocalTime().toString(QLatin1String(DateFormat)));
    }
    else if (n == 0)
    {
        m_ui->edSnapshotView_Name->clear();
        m_ui->edSnapshotView_Comment->clear();
        m_ui->edSnapshotView_CreatedOn->clear();
    }
}

QStringList SnapshotView::GetSnapshotNames() const
{
    QStringList names;
    if (QTableWidget* list = SnapshotList())
        for (int row = 0; row < list->rowCount(); ++row)
            names << NameOf(list->item(row, 0));
    return names;
}

QStringList SnapshotView::GetSystemSettingNames() const
{
    QStringList names;
    if (QTableWidget* list = SystemSettingList())
        for (int row = 0; row < list->rowCount(); ++row)
            names << NameOf(list->item(row, 0));
    return names;
}

bool SnapshotView::IsNewSnapshotPending() const
{
    return m_newSnapshotPending;
}

bool SnapshotView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_ui && watched == m_ui->twSnapshotView_Snapshot && UiUtilities::IsMetaTab(event))
    {
        // The window's page walk, not a switch of this page's tabs.
        event->ignore();
        return true;
    }
    if (m_ui && watched == m_ui->edSnapshotView_Comment && event->type() == QEvent::FocusOut)
        TakeTypedComment();
    // A list filled anew has no current row, which Qt gives only to a list
    // that never had one: reached by the keys, it shows where they act, on
    // the selected row where there is one. The selection stays.
    auto* list = qobject_cast<QTableWidget*>(watched);
    if (m_ui && list && (list == SnapshotList() || list == SystemSettingList()) && event->type() == QEvent::FocusIn
        && !list->currentIndex().isValid() && list->rowCount() > 0)
    {
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        list->selectionModel()->setCurrentIndex(
            selected.isEmpty() ? list->model()->index(0, 0) : selected.first(), QItemSelectionModel::NoUpdate);
    }
    return QWidget::eventFilter(watched, event);
}

void SnapshotView::TakeTypedComment()
{
    // The comment of the snapshot shown counts as it is typed, so that the
    // title's mark and the save question see it even with the focus still
    // in the box; a new snapshot takes its comment when it is stored.
    if (!m_ui || m_newSnapshotPending || !m_activeTable || !m_activeTable->currentItem())
        return;
    Snapshot* snapshot = GetCurrentSnapshot();
    const QString text = ShownField::Taken(m_ui->edSnapshotView_Comment);
    if (!snapshot || snapshot->GetComment() == text)
        return;
    snapshot->SetComment(text);
    m_app->SetChanged(true);
}

void SnapshotView::on_twSnapshotView_Snapshot_currentChanged(int index)
{
    if (!m_ui)
        return;
    QTableWidget* const shown = index == 1 ? SystemSettingList() : SnapshotList();
    // The system settings' fields take the place of a new snapshot's typed
    // name and comment: they come back with its entry.
    if (m_newSnapshotPending && m_activeTable == SnapshotList() && shown != m_activeTable)
    {
        m_pendingName = ShownField::Taken(m_ui->edSnapshotView_Name);
        m_pendingComment = ShownField::Taken(m_ui->edSnapshotView_Comment);
    }
    const bool backToPending = m_newSnapshotPending && shown == SnapshotList() && m_activeTable != shown;
    m_activeTable = shown;
    RebuildItemList();
    UpdateUi();
    if (backToPending)
    {
        ShownField::Show(m_ui->edSnapshotView_Name, m_pendingName);
        ShownField::Show(m_ui->edSnapshotView_Comment, m_pendingComment);
    }
}

void SnapshotView::on_tableWidget_itemSelectionChanged()
{
    if (SnapshotList()->selectedItems().isEmpty())
    {
        if (m_newSnapshotPending)
            PendingEntryDropped();
        RebuildItemList();
        m_ui->pbSnapshotView_Add->setEnabled(true);
    }
    UpdateUi();
}

void SnapshotView::on_tableWidget_1_itemSelectionChanged()
{
    // A new snapshot's entry lies in the other list and stays, whatever is
    // selected here.
    UpdateUi();
}

void SnapshotView::CurrentItemChanged(QTableWidget* list, QTableWidgetItem* previous)
{
    if (previous && IsPendingEntry(previous))
    {
        QSignalBlocker block(list);
        list->removeRow(previous->row());
        PendingEntryDropped();
    }
    UpdateUi();
}

void SnapshotView::PendingEntryDropped()
{
    m_newSnapshotPending = false;
    m_ui->pbSnapshotView_Add->setEnabled(true);
    // Where the new snapshot was the project's only edit since it was last
    // unchanged, the project is unchanged again; after any other edit it
    // stays changed.
    if (m_editCountOfPendingAlone && m_app->GetEditCount() == *m_editCountOfPendingAlone)
        m_app->SetChanged(false);
    m_editCountOfPendingAlone.reset();
}

void SnapshotView::on_tableWidget_currentItemChanged(QTableWidgetItem*, QTableWidgetItem* previous)
{
    CurrentItemChanged(SnapshotList(), previous);
}

void SnapshotView::on_tableWidget_1_currentItemChanged(QTableWidgetItem*, QTableWidgetItem* previous)
{
    CurrentItemChanged(SystemSettingList(), previous);
}

int SnapshotView::Ask(int icon, const QString& title, const QString& text, int buttons, int defaultButton)
{
    return m_app->ShowMessageBox(
        ApplicationExtended_Interface::MessageBoxIcon(icon), title, text, buttons, defaultButton);
}

void SnapshotView::on_edSnapshotView_Name_editingFinished()
{
    // A box shown here takes the focus from the field, which finishes its
    // edit again while the box is open: that is the same edit.
    if (m_renaming || m_newSnapshotPending || !m_activeTable || !m_activeTable->currentItem())
        return;
    const QScopedValueRollback<bool> renaming(m_renaming, true);
    Snapshot* current = GetCurrentSnapshot();
    if (!current)
        return;
    const QString oldName = NameOf(m_activeTable->currentItem());
    const QString name = ShownField::Taken(m_ui->edSnapshotView_Name);
    if (name == oldName)
        return;
    const QString refusal = NameRule::Refusal(name, NameRule::MaximumLength, NameRule::Empty::Refused);
    if (!refusal.isEmpty())
    {
        ShownField::Show(m_ui->edSnapshotView_Name, oldName);
        InputRefusal::Tell(m_app, NameTitle(), refusal);
        return;
    }
    QList<QTableWidgetItem*> clashes;
    for (int row = 0; row < m_activeTable->rowCount(); ++row)
        if (NameOf(m_activeTable->item(row, 0)) == name)
            clashes << m_activeTable->item(row, 0);
    if (!clashes.isEmpty())
    {
        const bool snapshots = m_activeTable == SnapshotList();
        const QString kind = snapshots ? tr("napshot") : tr("ystem setting");
        const int answer = Ask(0, tr("Replace s%1").arg(kind),
            tr("S%1 '%2' already exists. Do you want to overwrite it?").arg(kind, name),
            ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
            ApplicationExtended_Interface::ButtonNo);
        Snapshot* other = SnapshotOf(clashes.first());
        if (answer != ApplicationExtended_Interface::ButtonYes || !other
            || (m_snapshotsManager && other == m_snapshotsManager->GetProjectSnapshot()))
        {
            // Two entries under one name would leave Store and SelectItem
            // to pick either: the snapshot keeps its name.
            ShownField::Show(m_ui->edSnapshotView_Name, oldName);
            return;
        }
        // Its entry goes first: no entry stands for a snapshot gone.
        {
            QSignalBlocker block(m_activeTable);
            m_activeTable->removeRow(clashes.first()->row());
        }
        m_snapshotsManager->RemoveSnapshot(other);
    }
    // A new name is no new content: the snapshot keeps the time its
    // settings were taken.
    UpdateSnapshot(current, name, Stamp::Kept);
    RebuildItemList();
    UpdateUi();
    SelectItem(name);
}

void SnapshotView::on_pbSnapshotView_Add_clicked()
{
    if (m_newSnapshotPending || !m_ui)
        return;
    m_newSnapshotPending = true;
    QTableWidget* list = SnapshotList();
    QTableWidgetItem* item = AppendPendingEntry(tr("My snapshot"));
    list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    ShownField::Show(m_ui->edSnapshotView_Name, tr("My snapshot"));
    m_ui->edSnapshotView_Comment->clear();
    m_ui->edSnapshotView_CreatedOn->setText(QDateTime::currentDateTime().toString(QLatin1String(DateFormat)));
    UpdateUi();
    // The new snapshot is an edit of the project from here: the title shows
    // it and the save question asks, and a save stores it.
    const bool unchanged = !m_app->GetChanged();
    m_app->SetChanged(true);
    m_editCountOfPendingAlone.reset();
    if (unchanged)
        m_editCountOfPendingAlone = m_app->GetEditCount();
}

void SnapshotView::RemoveSelected(QTableWidget* list, const QString& title, const QString& text)
{
    if (!m_snapshotsManager)
        return;
    const int answer = m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, title, text,
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer != ApplicationExtended_Interface::ButtonYes)
        return;
    QList<Snapshot*> doomed;
    for (const QTableWidgetItem* item : list->selectedItems())
        if (Snapshot* snapshot = SnapshotOf(item))
            doomed << snapshot;
    for (Snapshot* snapshot : doomed)
        m_snapshotsManager->RemoveSnapshot(snapshot);
    RebuildItemList();
    UpdateUi();
}

void SnapshotView::on_pbSnapshotView_Remove_clicked()
{
    RemoveSelected(
        SnapshotList(), tr("Delete snapshots"), tr("Are you sure you want to delete all selected snapshots?"));
}

void SnapshotView::on_pbSystemSettingView_Remove_clicked()
{
    RemoveSelected(SystemSettingList(), tr("Delete system settings?"),
        tr("Are you sure you want to delete all selected system settings?"));
}

void SnapshotView::on_pbSnapshotView_Store_clicked()
{
    if (!m_snapshotsManager || !m_activeTable)
        return;
    const QString name = ShownField::Taken(m_ui->edSnapshotView_Name);
    if (m_newSnapshotPending)
    {
        (void)StorePendingSnapshot(name); // tells why where it stores nothing
        return;
    }
    // The entry stays as it is for the user to choose another name.
    if (!AcceptName(name) || !m_activeTable->currentItem())
        return;
    const QString currentName = NameOf(m_activeTable->currentItem());
    // Overwriting under a name another entry carries would give two
    // entries one name.
    if (name != currentName && GetSnapshotNames().contains(name))
    {
        ShownField::Show(m_ui->edSnapshotView_Name, currentName);
        return;
    }
    if (Ask(ApplicationExtended_Interface::MessageBoxQuestion, tr("Replace snapshot"),
            tr("Do you really want to overwrite the selected snapshot with the current project settings?"),
            ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
            ApplicationExtended_Interface::ButtonNo)
        == ApplicationExtended_Interface::ButtonYes)
        ReplaceSnapshot(currentName, name);
    RebuildItemList();
    UpdateUi();
    SelectItem(name);
}

bool SnapshotView::StorePendingSnapshot(const QString& name)
{
    if (!m_snapshotsManager || !m_newSnapshotPending || !AcceptName(name))
        return false;
    const int yesNo = ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo;
    const Snapshot* projectSnapshot = m_snapshotsManager->GetProjectSnapshot();
    if (projectSnapshot && name == projectSnapshot->GetName())
    {
        Ask(0, tr("Store snapshot"),
            tr("The snapshot name %1 is reserved for the Trevalo project snapshot. Please choose a different "
               "name.")
                .arg(projectSnapshot->GetName()),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        return false;
    }
    QTableWidgetItem* first = nullptr;
    QTableWidget* list = SnapshotList();
    for (int row = 0; row < list->rowCount() && !first; ++row)
        if (NameOf(list->item(row, 0)) == name)
            first = list->item(row, 0);
    if (!first || IsPendingEntry(first))
    {
        Snapshot* snapshot = m_snapshotsManager->AddSnapshot();
        if (QTableWidgetItem* current = list->currentItem())
            current->setData(Qt::UserRole, QVariant::fromValue<QObject*>(snapshot));
        UpdateSnapshot(snapshot, name);
    }
    else if (Ask(ApplicationExtended_Interface::MessageBoxQuestion, tr("Replace snapshot"),
                 tr("Snapshot '%1' already exists. Do you want to overwrite it?").arg(name), yesNo,
                 ApplicationExtended_Interface::ButtonNo)
        == ApplicationExtended_Interface::ButtonYes)
        ReplaceSnapshot(name, name);
    else
        return false;
    m_newSnapshotPending = false;
    m_editCountOfPendingAlone.reset();
    m_ui->pbSnapshotView_Add->setEnabled(true);
    RebuildItemList();
    UpdateUi();
    SelectItem(name);
    return true;
}
