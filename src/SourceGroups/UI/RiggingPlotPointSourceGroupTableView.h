#pragma once

#include "Utility/UI/TableView.h"

#include <QList>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Loudspeaker;
class PointSourceGroup;
class RiggingPlotPointSourceGroupTableModel;

// The cabinet layout table of the rigging page's point-source panel: six
// permanent editors per row, refreshed from the cabinets' own signals, and
// as tall as its rows (it never scrolls). Selecting a row selects the
// cabinet for the Sources page.
class RiggingPlotPointSourceGroupTableView : public TableView
{
    Q_OBJECT

public:
    RiggingPlotPointSourceGroupTableView(
        ApplicationExtended_Interface* application, const QSharedPointer<PointSourceGroup>& group, QWidget* parent);
    ~RiggingPlotPointSourceGroupTableView() override;

    void SetSourceGroup(const QSharedPointer<PointSourceGroup>& group);
    QSharedPointer<PointSourceGroup> GetSourceGroup() const { return m_group; }
    void RecreateTable();
    void SetMultiSelectionEnabled(bool enabled);
    // Selects the cabinets' rows without telling the cabinets.
    void SelectRowsOfLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    QList<quint64> GetSelectedLoudspeakersIds() const;
    using TableView::UpdateEditorData;
    void UpdateEditorData(const Loudspeaker* cabinet, int column);
    void UpdateRow(int row);
    void OpenPersistentEditorsForRow(int row);
    void ClosePersistentEditorsForRow(int row);
    RiggingPlotPointSourceGroupTableModel* GetModel() const { return m_model; }

private slots:
    void OnLoudspeakerHorizontalAngleChanged();
    void OnLoudspeakerMountingPointChanged();
    void OnLoudspeakerRotationAngleChanged();
    void OnLoudspeakerVerticalAngleChanged();
    void OnTableSelectionChanged();
    void OnTableRecreationNeeded();

private:
    void UpdateLoudspeakerRotationAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateRowStates(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void EnableRowEditors(int row, bool enabled);
    void ClearAllLineEditorsSelection();
    void ConnectSignals(Loudspeaker* cabinet);
    void DisconnectSignals(Loudspeaker* cabinet);
    void RefreshSender(std::initializer_list<int> columns);
    void ConnectGroup(bool connecting);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<PointSourceGroup> m_group;
    RiggingPlotPointSourceGroupTableModel* m_model = nullptr;
};
