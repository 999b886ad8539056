#pragma once

#include "Utility/UI/TableView.h"

#include <QList>

class ApplicationExtended_Interface;
class TiltmarkDevice;
class TiltmarkTableModel;

// The inclinometer units with a drop-down list per unit of the flown main
// arrays that can carry one and that no other unit holds.
class TiltmarkTableView : public TableView
{
    Q_OBJECT

public:
    TiltmarkTableView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetDevices(const QList<TiltmarkDevice*>& units);
    QList<TiltmarkDevice*> GetDevices() const { return m_units; }
    void RecreateTable();
    void UpdateMainArrays(const QList<TiltmarkDevice*>& units);
    TiltmarkTableModel* GetModel() const { return m_model; }

private slots:
    void OnRecreationNecessary();
    void OnDeviceRemoteIdChanged();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    TiltmarkTableModel* m_model = nullptr;
    QList<TiltmarkDevice*> m_units;
};
