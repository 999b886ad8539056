#pragma once

#include "ui_RiggingPlotPointSourceGroupSettingsWidget.h"

#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class PointSourceGroup;
class RiggingPlotPointSourceGroupTableView;

// The rigging panel of the source-group dock for one selected point-source
// group: its series, whether it is symmetric, and the cabinet layout table
// whose editors move and turn the cabinets.
class RiggingPlotPointSourceGroupSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    RiggingPlotPointSourceGroupSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~RiggingPlotPointSourceGroupSettingsWidget() override;

    // A null group empties the table: rows of a group no longer shown
    // would offer editors that change nothing.
    void SetPointSourceGroup(const QSharedPointer<PointSourceGroup>& group);
    QSharedPointer<PointSourceGroup> GetPointSourceGroup() const { return m_group; }
    void UpdateCabinetLayout();
    void UpdateSymmetric();
    void UpdateSystem();

    RiggingPlotPointSourceGroupTableView* GetTableView() const { return m_tableView; }

private slots:
    void OnMeasuringUnitsChanged();
    void OnSymmetricChanged();
    void OnLoudspeakerSeriesChanged();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<PointSourceGroup> m_group;
    Ui_riggingPlotPointSourceGroupSettingsWidgetClass m_ui;
    RiggingPlotPointSourceGroupTableView* m_tableView = nullptr;
};
