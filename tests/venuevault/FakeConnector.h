#pragma once

#include "VenueVault/VenueVault/Controller/Connector_Interface.h"

#include <QStringList>

#include <functional>

// A venue server in memory: the searches it was asked, in order, and the
// answers it gives. A failing result leaves the caller's venues alone.
class FakeConnector : public kelvon::Data::VenueDatabase::Connector_Interface
{
public:
    using QueryItems = kelvon::Data::VenueDatabase::QueryItems;
    using Venue = kelvon::Data::VenueDatabase::Venue;
    using Picture = kelvon::Data::VenueDatabase::Picture;
    using JxFile = kelvon::Data::VenueDatabase::JxFile;
    using User = kelvon::Data::VenueDatabase::User;

    int FindVenueEntries(QueryItems filters, QVector<Venue>& found) override
    {
        searches.append(filters);
        const int result = results.isEmpty() ? FindSucceeded : results.takeFirst();
        lastProblem = result == FindSucceeded || result == FindCancelled ? QString() : problem;
        if (result == FindSucceeded)
            found = filters.isEmpty() ? allVenues : venues;
        return result;
    }
    QVector<User> FindUserEntries(QueryItems) override { return {}; }
    QVector<Picture> GetPictureEntries(qint64 venueId) const override
    {
        asked.append(QStringLiteral("pictures %1").arg(venueId));
        return pictures;
    }
    QVector<JxFile> GetJXFileEntries(qint64 venueId) const override
    {
        asked.append(QStringLiteral("files %1").arg(venueId));
        return files;
    }
    QVector<Venue> GetVenueEntries() const override { return {}; }
    QVector<Venue> GetAllVenueEntries() override { return {}; }
    QVector<User> GetUserEntries() const override { return {}; }
    QVector<User> GetAllUserEntries() override { return {}; }
    bool HasServer() const override { return hasServer; }
    QString ServerProblem() const override { return hasServer ? QString() : QStringLiteral("No venue server is set."); }
    void CancelWait() override {}
    void SetUserInputDuringWait(bool) override {}
    QString LastProblem() const override { return lastProblem; }

    // Found by a search with filters, and by the one without (the country list).
    QVector<Venue> venues;
    QVector<Venue> allVenues;
    QVector<Picture> pictures;
    QVector<JxFile> files;
    // The results of the next searches; success once they are used up. A
    // failed one gives the problem.
    QList<int> results;
    QString problem = QStringLiteral("The venue server answered with the HTTP status 500.");
    QString lastProblem;
    bool hasServer = true;
    QVector<QueryItems> searches;
    mutable QStringList asked;
};
