#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class ApplicationExtended_Interface;
class QTableWidget;
class QTableWidgetItem;
class Snapshot;
class SnapshotsManager;
class Ui_snapshotTabClass;

// The snapshots page: the stored amplifier-channel settings of all source
// groups for the remote control, in two lists by kind (snapshots and
// system settings), with the properties of the one selected. Store makes a
// new snapshot from the current settings or overwrites the selected one;
// the project snapshot the manager keeps is shown but cannot be changed.
// No two entries of a list ever carry one name, so that Store, Replace and
// SelectItem never act on the wrong snapshot.
class SnapshotView : public QWidget
{
    Q_OBJECT

public:
    // With a null application only the empty page is made.
    SnapshotView(ApplicationExtended_Interface* application, QWidget* parent);
    ~SnapshotView() override;

    // Each time the page becomes current: the lists anew.
    void Activate();
    // The single selected item's snapshot; null otherwise and for the
    // pending entry.
    Snapshot* GetCurrentSnapshot() const;
    QStringList SelectedSnapshots() const;
    // Makes the first item of the active list with exactly that text the
    // current and only selected one.
    bool SelectItem(const QString& name);
    // Whether the creation time becomes the current time (new settings)
    // or stays (a rename).
    enum class Stamp
    {
        Now,
        Kept
    };
    void UpdateSnapshot(Snapshot* snapshot, const QString& name, Stamp stamp = Stamp::Now);
    void ReplaceSnapshot(const QString& name, const QString& newName);
    void RebuildItemList();
    void UpdateUi();
    // The names in the snapshot list, top to bottom.
    QStringList GetSnapshotNames() const;
    QStringList GetSystemSettingNames() const;
    bool IsNewSnapshotPending() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnApplicationReset();
    void on_twSnapshotView_Snapshot_currentChanged(int index);
    void on_tableWidget_itemSelectionChanged();
    void on_tableWidget_1_itemSelectionChanged();
    void on_tableWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_tableWidget_1_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_edSnapshotView_Name_editingFinished();
    void on_pbSnapshotView_Add_clicked();
    void on_pbSnapshotView_Remove_clicked();
    void on_pbSystemSettingView_Remove_clicked();
    void on_pbSnapshotView_Store_clicked();

private:
    void TakeTypedComment();
    // Stores the new snapshot under the name as Store does: false, with
    // the reason told, where the name is refused or the replacement of a
    // snapshot of that name declined (the entry stays pending).
    bool StorePendingSnapshot(const QString& name);
    QTableWidgetItem* AppendPendingEntry(const QString& name);
    // After the new snapshot's entry went without being stored.
    void PendingEntryDropped();
    QTableWidget* SnapshotList() const;
    QTableWidget* SystemSettingList() const;
    static Snapshot* SnapshotOf(const QTableWidgetItem* item);
    static bool IsPendingEntry(const QTableWidgetItem* item);
    // The name an entry stands for (its text shows it with marks).
    static QString NameOf(const QTableWidgetItem* item);
    void CurrentItemChanged(QTableWidget* list, QTableWidgetItem* previous);
    void RemoveSelected(QTableWidget* list, const QString& title, const QString& text);
    int Ask(int icon, const QString& title, const QString& text, int buttons, int defaultButton);
    // The names rule on a typed name; a refused one is told.
    bool AcceptName(const QString& name);
    static QString NameTitle();

    ApplicationExtended_Interface* m_app = nullptr;
    SnapshotsManager* m_snapshotsManager = nullptr;
    std::unique_ptr<Ui_snapshotTabClass> m_ui;
    QTableWidget* m_activeTable = nullptr;
    bool m_newSnapshotPending = false;
    // A new snapshot's typed name and comment while the system settings'
    // list is shown.
    QString m_pendingName;
    QString m_pendingComment;
    // The count of the project's edits once the new snapshot had made it
    // changed; none where the project held edits already. While the count
    // stays, the new snapshot is the project's only edit.
    std::optional<quint64> m_editCountOfPendingAlone;
    // While a typed name is handled.
    bool m_renaming = false;
};
