#pragma once

#include "Project/Data/DumpObject.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QVariant>

namespace Q5577
{
namespace DataModel
{

using RecordType = int;

// A plain carrier of values between a table-backed entry and a user
// interface. The valid-member mask says which fields hold values: the
// entry takes over only those, and fills only those it is asked for.
// Subclasses define their fields' bits outside the base bits below.
class Record_Abstract : public QObject, public DumpObject
{
    Q_OBJECT

public:
    enum BaseMember : quint64
    {
        MemberUniqueId = 0x1,
        MemberSerializable = 0x10000,
        MemberValueList = 0x200000
    };

    explicit Record_Abstract(quint64 validMembers, QObject* parent = nullptr);
    Record_Abstract(RecordType type, quint64 validMembers, QObject* parent = nullptr);
    // Copy the flags, type, unique id, mask and value list; no parent.
    Record_Abstract(const Record_Abstract& other);
    Record_Abstract& operator=(const Record_Abstract& other);
    ~Record_Abstract() override;

    RecordType type() const;

    virtual QVariant uniqueId() const;
    virtual void setUniqueId(const QVariant& id);

    bool isSerializable() const;
    virtual void setSerializable(bool serializable);

    bool processModifyProject() const;
    void setProcessModifyProject(bool process);

    quint64 validMembers() const;
    void setValidMembers(quint64 members);
    void addValidMembers(quint64 members);
    void removeValidMembers(quint64 members);
    void clearValidMembers();
    // True when every bit of members is valid.
    bool checkValidMembers(quint64 members) const;
    bool isValid(quint64 members) const;

    virtual quint64 columnValidMember(int column) const;
    virtual QVariant columnValue(int column) const;
    virtual bool setColumnValue(int column, QVariant value);

    // The base members only (serialisable flag, unique id), and only when
    // valid; an invalid variant otherwise.
    virtual QVariant memberValue(quint64 member) const;
    virtual bool setMemberValue(quint64 member, const QVariant& value);

    virtual bool addToValueList(QVariant value);
    virtual void clearValueList();
    virtual bool hasValueList() const;
    // Removes the first element equal to value.
    virtual bool removeFromValueList(QVariant value);
    virtual bool valueList(QList<QVariant>& values) const;

    // Same type, equal ids and equal value lists; a record without a value
    // list never compares equal.
    bool operator==(const Record_Abstract& other) const;
    bool operator!=(const Record_Abstract& other) const { return !(*this == other); }

    // Writes the record's state to the log as warnings.
    void dump(int indent) const override;

private:
    bool m_processModifyProject = true;
    bool m_serializable = true;
    quint64 m_validMembers = 0;
    RecordType m_type = -1;
    QVariant m_uniqueId;
    QScopedPointer<QList<QVariant>> m_valueList;
};

} // namespace DataModel
} // namespace Q5577
