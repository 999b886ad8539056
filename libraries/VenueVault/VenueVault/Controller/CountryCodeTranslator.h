#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// The two-way table of the 245 country codes the venue server stores and
// the English names the window shows. A code is looked up in either case
// ("fr" as "FR"); a name exactly.
class CountryCodeTranslator : public QObject
{
    Q_OBJECT

public:
    CountryCodeTranslator();

    // "unknown" for a code outside the table, in either case.
    QString GetCountry(QString code) const;
    // "-" for a name outside the table.
    QString GetCountryCode(QString name) const;
    // In QString order.
    QStringList GetCountryList() const;
    QStringList GetCountryCodeList() const;

private:
    void InitTranslationMaps();

    QMap<QString, QString> m_codeToName;
    QMap<QString, QString> m_nameToCode;
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
