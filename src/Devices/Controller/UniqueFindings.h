#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>

// Validation findings in the order found, each once: an equal finding
// found again is dropped. Looked up by message and object (many findings
// share a message), so that n findings are gathered in time linear in n.
class UniqueFindings
{
public:
    UniqueFindings() = default;
    // Takes the findings as they are, repeats included.
    explicit UniqueFindings(const QList<Trevalo::ReturnData>& findings)
    {
        for (const Trevalo::ReturnData& finding : findings)
            Add(finding);
    }

    // False when an equal finding is there already.
    bool Append(const Trevalo::ReturnData& finding)
    {
        const Key key(finding.message, finding.object);
        for (auto it = m_byKey.constFind(key); it != m_byKey.constEnd() && it.key() == key; ++it)
        {
            if (m_findings.at(it.value()) == finding)
                return false;
        }
        Add(finding);
        return true;
    }

    void Append(const QList<Trevalo::ReturnData>& findings)
    {
        for (const Trevalo::ReturnData& finding : findings)
            Append(finding);
    }

    const QList<Trevalo::ReturnData>& List() const { return m_findings; }

private:
    void Add(const Trevalo::ReturnData& finding)
    {
        m_byKey.insert(Key(finding.message, finding.object), m_findings.size());
        m_findings.append(finding);
    }

    using Key = QPair<QString, QObject*>;

    QList<Trevalo::ReturnData> m_findings;
    QMultiHash<Key, int> m_byKey;
};
