/*
 * Feeds a read-only Qt table from a list of venues. SetVenueData swaps the list inside a model
 * reset, after which views ask rowCount, columnCount, data and headerData again. Cells and column
 * labels both use the minimized view of Venue, so a column number means the same field in each.
 */
#include "VenueVault/VenueVault/Controller/VenueTableModel.h"
#include "kvCore/ShownText.h"

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
using Data::VenueDatabase::Venue;

VenueTableModel::VenueTableModel(QObject* parent) : QAbstractTableModel(parent) {}

VenueTableModel::~VenueTableModel() = default;

int VenueTableModel::rowCount(const QModelIndex& parent) const
{
    // A table: no row has children.
    return parent.isValid() ? 0 : m_venues.size();
}

int VenueTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Venue::Size(/*minimized=*/true);
}

QVariant VenueTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 || index.row() >= m_venues.size())
        return QVariant();
    // A copy, because the stored venue is const here, while choosing the view and GetDataAt both
    // need a non-const one. Column 3, for example, then gives the city, not the general comment.
    Venue venue = m_venues.at(index.row());
    venue.SetMinimizedElementCount(true);
    const QVariant value = venue.GetDataAt(index.column());
    // Names and places as the server sent them, shown on their row's line.
    return value.type() == QVariant::String ? QVariant(ShownText::Line(value.toString())) : value;
}

QVariant VenueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return Venue::GetLabelAt(section, /*minimized=*/true);
    if (section < 0 || section >= m_venues.size())
        return QVariant();
    // The row header shows the venue's id, not its row number.
    return m_venues.at(section).GetId();
}

void VenueTableModel::SetVenueData(const QVector<Venue>& venues)
{
    beginResetModel();
    if (!m_venues.isSharedWith(venues))
        m_venues = venues;
    endResetModel();
}

void VenueTableModel::GetSingleVenueData(const QModelIndex& index, Venue* venue) const
{
    if (!venue || !index.isValid() || index.row() < 0 || index.row() >= m_venues.size())
        return;
    *venue = m_venues.at(index.row());
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon
