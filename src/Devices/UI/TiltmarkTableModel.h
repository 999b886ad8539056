#pragma once

#include <QAbstractTableModel>
#include <QList>

class MainArrayController;
class TiltmarkDevice;

// The project's inclinometer units, a row per unit: its remote ID and the
// main array it is assigned to. An assignment made here goes to the unit
// at once. The units belong to the devices manager.
class TiltmarkTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnId = 0,
        ColumnArray = 1,
        ColumnFiller = 2,
        ColumnCount = 3
    };

    explicit TiltmarkTableModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int GetRowOfDevice(TiltmarkDevice* unit) const;
    TiltmarkDevice* GetDeviceAtRow(int row) const;
    void Reset();
    bool InsertRow(int row, TiltmarkDevice* unit, const QModelIndex& parent = QModelIndex());

    // The array's name, with " - Left hang" or " - Right hang" for the two
    // arrays of a pair.
    static QString ArrayLabel(const MainArrayController* array);

signals:
    void RecreationNecessary();

private:
    QList<TiltmarkDevice*> m_units;
};
