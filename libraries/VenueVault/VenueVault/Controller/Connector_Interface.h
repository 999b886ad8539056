#pragma once

#include "VenueVault/VenueVault/Data/JxFile.h"
#include "VenueVault/VenueVault/Data/Picture.h"
#include "VenueVault/VenueVault/Data/User.h"
#include "VenueVault/VenueVault/Data/Venue.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// (key, value) pairs in order; a key may come more than once.
using QueryItems = QVector<QPair<QString, QString>>;

// The queries the venue database window may ask of a venue server. Every
// call is synchronous for its caller and returns finished results.
class Connector_Interface
{
public:
    // Results of FindVenueEntries.
    enum FindResult
    {
        FindSucceeded = 0,
        // No usable list of venues came: no server is set, or the server
        // answered with no successful JSON:API document holding one.
        FindNoDocument = 1,
        // No answer in time.
        FindTimedOut = 2,
        // The user cancelled the wait.
        FindCancelled = 3,
        // The server could not be reached, or the connection broke off.
        FindUnreachable = 4
    };

    virtual ~Connector_Interface() = default;

    // filters: (field name, value) pairs, each a "contains" condition. On
    // FindSucceeded venues holds what the server found, over all pages of
    // its answer, else it is unchanged.
    virtual int FindVenueEntries(QueryItems filters, QVector<Venue>& venues) = 0;
    virtual QVector<User> FindUserEntries(QueryItems filters) = 0;
    virtual QVector<Picture> GetPictureEntries(qint64 venueId) const = 0;
    virtual QVector<JxFile> GetJXFileEntries(qint64 venueId) const = 0;
    virtual QVector<Venue> GetVenueEntries() const = 0;
    virtual QVector<Venue> GetAllVenueEntries() = 0;
    virtual QVector<User> GetUserEntries() const = 0;
    virtual QVector<User> GetAllUserEntries() = 0;

    // False when no usable venue server is configured; every query then
    // fails at once. ServerProblem() says why.
    virtual bool HasServer() const = 0;
    virtual QString ServerProblem() const = 0;
    // Ends the request being waited for as its time limit would; nothing
    // when none is waited for.
    virtual void CancelWait() = 0;
    // Whether a wait lets user input through, so that a Cancel can be
    // pressed; the caller then keeps everything else from acting.
    virtual void SetUserInputDuringWait(bool accepted) = 0;
    // Why the last query failed, or what of its answer was left out (a
    // list cut at a bound); empty when it came whole or was cancelled. A
    // sentence for the user.
    virtual QString LastProblem() const = 0;
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
