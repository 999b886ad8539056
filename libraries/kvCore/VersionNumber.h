#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace kelvon
{
namespace CoreLib
{
namespace DataTypes
{

// A three-part version (major.minor.bugfix) packed into one 32-bit word:
// bits 31-24 major, 23-16 minor, 15-0 bugfix. Packing keeps the order of
// versions equal to the order of the packed words, so comparing is one
// unsigned comparison.
class VersionNumber
{
public:
    VersionNumber() = default;
    VersionNumber(unsigned char major, unsigned char minor, unsigned short bugfix);
    VersionNumber(unsigned int value);
    explicit VersionNumber(const QString& text);
    VersionNumber(const VersionNumber& other) = default;

    VersionNumber& operator=(const VersionNumber& other) = default;
    VersionNumber& operator=(unsigned int value);

    void FromInt(unsigned int value);
    unsigned int ToInt() const;

    // Reads "major.minor.bugfix". Missing parts and parts that are not a
    // decimal integer read as 0, parts after the third are ignored, and
    // each number keeps only the low bits that fit its field (300 as a
    // major number is 44, -1 is 255). Never fails.
    void FromString(const QString& text);

    // "1.02.03": major unpadded, minor and bugfix at least two digits.
    QString ToString() const;

    unsigned char GetMajor() const;
    unsigned char GetMinor() const;
    unsigned short GetBugfix() const;
    void GetVersion(unsigned char& major, unsigned char& minor, unsigned short& bugfix) const;

    void SetMajor(unsigned char major);
    void SetMinor(unsigned char minor);
    void SetBugfix(unsigned short bugfix);

    bool IsNull() const;
    void Clear();

    bool operator==(const VersionNumber& other) const { return m_value == other.m_value; }
    bool operator!=(const VersionNumber& other) const { return m_value != other.m_value; }
    bool operator<(const VersionNumber& other) const { return m_value < other.m_value; }
    bool operator>(const VersionNumber& other) const { return m_value > other.m_value; }
    bool operator<=(const VersionNumber& other) const { return m_value <= other.m_value; }
    bool operator>=(const VersionNumber& other) const { return m_value >= other.m_value; }

private:
    quint32 m_value = 0;
};

} // namespace DataTypes
} // namespace CoreLib
} // namespace kelvon

Q_DECLARE_TYPEINFO(kelvon::CoreLib::DataTypes::VersionNumber, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(kelvon::CoreLib::DataTypes::VersionNumber)
