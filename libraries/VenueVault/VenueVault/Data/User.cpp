/*
 * Reads and writes the fields of a user record one at a time; no setter checks its value or
 * touches another field.
 */
#include "VenueVault/VenueVault/Data/User.h"

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
qint64 User::GetId() const
{
    return m_id;
}

void User::SetId(qint64 value)
{
    m_id = value;
}

QString User::GetUserName() const
{
    return m_userName;
}

void User::SetUserName(QString& value)
{
    m_userName = value;
}

qint64 User::GetUserType() const
{
    return m_userType;
}

// The type is kept as a bare number with no range check, so a caller must be ready for one it does
// not know, including the initial -1.
void User::SetUserType(qint64 value)
{
    m_userType = value;
}

QString User::GetRealName() const
{
    return m_realName;
}

void User::SetRealName(QString& value)
{
    m_realName = value;
}

QString User::GetCompany() const
{
    return m_company;
}

void User::SetCompany(QString& value)
{
    m_company = value;
}

QString User::GetStreetAddressPoBox() const
{
    return m_streetAddressPoBox;
}

void User::SetStreetAddressPoBox(QString& value)
{
    m_streetAddressPoBox = value;
}

QString User::GetPostalCode() const
{
    return m_postalCode;
}

void User::SetPostalCode(QString& value)
{
    m_postalCode = value;
}

QString User::GetCity() const
{
    return m_city;
}

void User::SetCity(QString& value)
{
    m_city = value;
}

QString User::GetCountry() const
{
    return m_country;
}

void User::SetCountry(QString& value)
{
    m_country = value;
}

QString User::GetRegistrationDate() const
{
    return m_registrationDate;
}

// Dates stay text here: nothing parses them, so comparing two compares characters, not days.
void User::SetRegistrationDate(QString& value)
{
    m_registrationDate = value;
}

QString User::GetLastLoginDate() const
{
    return m_lastLoginDate;
}

// Takes its text by value, so a temporary can be passed, which the other text setters do not
// accept.
void User::SetLastLoginDate(QString value)
{
    m_lastLoginDate = value;
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
