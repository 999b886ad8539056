/*
 * Gives the SourceGroupsManager sources two scope guards for the application's state and cursor,
 * plus small builders for message texts and colours. The guards act in their constructor and undo
 * it in their destructor, so an early return needs no extra code. Both accept a null application
 * and then do nothing.
 */
#pragma once

// Helpers shared by the source files of SourceGroupsManager; not for other classes.

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

namespace SourceGroupsManagerSupport
{

// Restores the application's operating state and cursor on every way out.
class OperatingStateScope
{
public:
    OperatingStateScope(ApplicationExtended_Interface* app, ApplicationExtended_Interface::OperatingState state)
        : m_app(app)
    {
        if (m_app)
            m_previous = m_app->SetOperatingState(state);
    }
    ~OperatingStateScope()
    {
        if (m_app)
            m_app->SetOperatingState(m_previous);
    }
    // Without an application this is the default, idle.
    ApplicationExtended_Interface::OperatingState Previous() const { return m_previous; }

private:
    ApplicationExtended_Interface* m_app = nullptr;
    ApplicationExtended_Interface::OperatingState m_previous = ApplicationExtended_Interface::OperatingStateIdle;
};

class WaitCursorScope
{
public:
    explicit WaitCursorScope(ApplicationExtended_Interface* app) : m_app(app)
    {
        if (m_app)
            m_app->SetWaitCursor();
    }
    ~WaitCursorScope() { Release(); }
    // Ends the wait cursor before the scope does. The pointer is set to null, so the destructor or
    // a second call does not unset it twice.
    void Release()
    {
        if (m_app)
            m_app->UnsetWaitCursor();
        m_app = nullptr;
    }

private:
    ApplicationExtended_Interface* m_app = nullptr;
};

inline QString TypeText(Trevalo::SourceGroupType type)
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return QObject::tr("array");
    case Trevalo::SourceGroupPointSource:
        return QObject::tr("point source group");
    case Trevalo::SourceGroupSubArray:
        return QObject::tr("sub array");
    case Trevalo::SourceGroupAdditionalAmplifier:
        return QObject::tr("additional amplifier group");
    case Trevalo::SourceGroupUnusedChannels:
        return QObject::tr("unused amplifier channels");
    default:
        return QObject::tr("source group");
    }
}

// "the series 'A' is not loaded", "the series 'A' and 'B' are not loaded".
inline QString SeriesNotLoadedText(const QStringList& series)
{
    // The list needs at least one entry, because last() is called for sizes other than 1.
    if (series.size() == 1)
        return QObject::tr("the series '%1' is not loaded").arg(series.first());
    // The join supplies the inner quotes: A, B and C become 'A', 'B' and 'C'. Both arguments are
    // filled in one pass, so a %2 inside a name stays as it is.
    return QObject::tr("the series '%1' and '%2' are not loaded")
        .arg(QStringList(series.mid(0, series.size() - 1)).join(QStringLiteral("', '")), series.last());
}

inline QColor Rgb(int r, int g, int b)
{
    return QColor(r, g, b, 255);
}

} // namespace SourceGroupsManagerSupport
