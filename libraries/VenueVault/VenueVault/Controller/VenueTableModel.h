#pragma once

#include "VenueVault/VenueVault/Data/Venue.h"

#include <QAbstractTableModel>
#include <QVector>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
// The venues of the last search, read-only, through the minimized column
// view of Venue (id, complex name, room, city, country, edit date).
class VenueTableModel : public QAbstractTableModel
{
public:
    explicit VenueTableModel(QObject* parent = nullptr);
    ~VenueTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces the list in one model reset, also when it is the same.
    void SetVenueData(const QVector<Data::VenueDatabase::Venue>& venues);
    // The venue of a row of this model (not of a proxy).
    void GetSingleVenueData(const QModelIndex& index, Data::VenueDatabase::Venue* venue) const;

private:
    QVector<Data::VenueDatabase::Venue> m_venues;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon
