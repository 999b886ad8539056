/*
 * Carries a set of values together with a bit mask that tells which of them were filled in. The
 * setters of the id, the serialisable flag and the value list store the value and raise its bit in
 * one step, and memberValue asks the mask before it hands a value out. The plain getters return
 * what is stored whatever the mask says. The column methods answer with nothing here and are there
 * for subclasses to override.
 */
#include "Project/Data/Record_Abstract.h"

#include <QtGlobal>

namespace Q5577
{
namespace DataModel
{

Record_Abstract::Record_Abstract(quint64 validMembers, QObject* parent) : Record_Abstract(-1, validMembers, parent) {}

Record_Abstract::Record_Abstract(RecordType type, quint64 validMembers, QObject* parent)
    : QObject(parent), m_validMembers(validMembers), m_type(type)
{
}

// QObject cannot be copied, so that base starts afresh. The fields take their defaults first and
// the assignment then overwrites them, which keeps the list of copied fields in one place.
Record_Abstract::Record_Abstract(const Record_Abstract& other) : QObject(nullptr), DumpObject(other)
{
    *this = other;
}

Record_Abstract& Record_Abstract::operator=(const Record_Abstract& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_processModifyProject = other.m_processModifyProject;
    m_serializable = other.m_serializable;
    m_type = other.m_type;
    m_uniqueId = other.m_uniqueId;
    m_validMembers = other.m_validMembers;
    // Each record owns its list through the scoped pointer, so the list itself is duplicated;
    // sharing the pointer would delete it twice.
    if (other.m_valueList)
    {
        m_valueList.reset(new QList<QVariant>(*other.m_valueList));
    }
    else
    {
        m_valueList.reset();
    }
    return *this;
}

Record_Abstract::~Record_Abstract() = default;

RecordType Record_Abstract::type() const
{
    return m_type;
}

QVariant Record_Abstract::uniqueId() const
{
    return m_uniqueId;
}

// The bit is raised for an invalid variant too: it says that an id was set, not that the id is
// usable.
void Record_Abstract::setUniqueId(const QVariant& id)
{
    m_uniqueId = id;
    addValidMembers(MemberUniqueId);
}

bool Record_Abstract::isSerializable() const
{
    return m_serializable;
}

void Record_Abstract::setSerializable(bool serializable)
{
    m_serializable = serializable;
    addValidMembers(MemberSerializable);
}

bool Record_Abstract::processModifyProject() const
{
    return m_processModifyProject;
}

void Record_Abstract::setProcessModifyProject(bool process)
{
    m_processModifyProject = process;
}

quint64 Record_Abstract::validMembers() const
{
    return m_validMembers;
}

void Record_Abstract::setValidMembers(quint64 members)
{
    m_validMembers = members;
}

void Record_Abstract::addValidMembers(quint64 members)
{
    m_validMembers |= members;
}

void Record_Abstract::removeValidMembers(quint64 members)
{
    m_validMembers &= ~members;
}

void Record_Abstract::clearValidMembers()
{
    m_validMembers = 0;
}

bool Record_Abstract::checkValidMembers(quint64 members) const
{
    // With only the id valid (0x1), a question for id and flag (0x10001) leaves 0x1 and fails. A
    // question for no member (0) passes.
    return (m_validMembers & members) == members;
}

bool Record_Abstract::isValid(quint64 members) const
{
    return checkValidMembers(members);
}

quint64 Record_Abstract::columnValidMember(int) const
{
    return 0;
}

QVariant Record_Abstract::columnValue(int) const
{
    return QVariant();
}

bool Record_Abstract::setColumnValue(int, QVariant)
{
    return false;
}

QVariant Record_Abstract::memberValue(quint64 member) const
{
    if (!checkValidMembers(member))
    {
        return QVariant();
    }
    if (member == MemberSerializable)
    {
        return QVariant(m_serializable);
    }
    if (member == MemberUniqueId)
    {
        return uniqueId();
    }
    // Reached by a combination of bits and by the value list, which is read through valueList
    // instead.
    return QVariant();
}

bool Record_Abstract::setMemberValue(quint64 member, const QVariant& value)
{
    if (member == MemberSerializable)
    {
        setSerializable(value.toBool());
        return true;
    }
    if (member == MemberUniqueId)
    {
        setUniqueId(value);
        return true;
    }
    return false;
}

bool Record_Abstract::addToValueList(QVariant value)
{
    if (!m_valueList)
    {
        m_valueList.reset(new QList<QVariant>());
    }
    m_valueList->append(value);
    addValidMembers(MemberValueList);
    return true;
}

void Record_Abstract::clearValueList()
{
    m_valueList.reset();
    removeValidMembers(MemberValueList);
}

bool Record_Abstract::hasValueList() const
{
    return !m_valueList.isNull();
}

bool Record_Abstract::removeFromValueList(QVariant value)
{
    if (!m_valueList)
    {
        return false;
    }
    const int index = m_valueList->indexOf(value);
    if (index < 0)
    {
        return false;
    }
    // Taking out the last element leaves an empty list whose bit stays set; clearValueList is what
    // returns the record to having no list.
    m_valueList->removeAt(index);
    return true;
}

bool Record_Abstract::valueList(QList<QVariant>& values) const
{
    if (!m_valueList)
    {
        return false;
    }
    values = *m_valueList;
    return true;
}

bool Record_Abstract::operator==(const Record_Abstract& other) const
{
    if (m_type != other.m_type || uniqueId() != other.uniqueId() || !m_valueList || !other.m_valueList)
    {
        return false;
    }
    return *m_valueList == *other.m_valueList;
}

void Record_Abstract::dump(int) const
{
    qWarning("** An ARecord at %p **", static_cast<const void*>(this));
    qWarning("m_type:                    %d", m_type);
    qWarning("m_uniqueId:                %s", qPrintable(uniqueId().toString()));
    qWarning("m_validMembers:            %#llX", static_cast<unsigned long long>(m_validMembers));
    qWarning("m_serializable:            %d", m_serializable ? 1 : 0);
    qWarning("m_processModifyProject:    %d", m_processModifyProject ? 1 : 0);
}

} // namespace DataModel
} // namespace Q5577
