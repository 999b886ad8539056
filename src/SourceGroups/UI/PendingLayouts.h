#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The layouts typed into a group panel's layout fields and not applied
// yet, one for each group (or set of groups edited together): a typed
// value stays pending, whichever groups the panel shows meanwhile, until
// "Apply layout" takes it or the value typed equals the groups' own layout
// again. Never dropped in silence. GUI thread only.
template <typename Layout>
class PendingLayouts
{
public:
    using Same = bool (*)(const Layout&, const Layout&);

    // The key of the groups a panel edits, by their unique ids.
    template <typename Group>
    static QString KeyOf(const QList<QSharedPointer<Group>>& groups)
    {
        QStringList ids;
        for (const QSharedPointer<Group>& group : groups)
            ids << (group ? QString::number(group->GetUniqueId()) : QStringLiteral("-"));
        return ids.join(QLatin1Char(','));
    }

    // Holds typed for the groups, or drops it where it equals their own
    // layout; whether a layout is pending for them now.
    bool Take(const QString& groups, const Layout& typed, const Layout& own, Same same)
    {
        if (same(typed, own))
            m_layouts.remove(groups);
        else
            m_layouts.insert(groups, typed);
        return IsPending(groups);
    }

    // What the fields show for the groups: the layout pending, else theirs.
    Layout Shown(const QString& groups, const Layout& own) const { return m_layouts.value(groups, own); }
    bool IsPending(const QString& groups) const { return m_layouts.contains(groups); }
    // Once applied.
    void Drop(const QString& groups) { m_layouts.remove(groups); }

private:
    QHash<QString, Layout> m_layouts;
};
