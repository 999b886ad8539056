#pragma once

#include "Utility/Controller/Units.h"

#include <QColor>
#include <QComboBox>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class ApplicationExtended_Interface;
class SourceGroupsManager;
class ViewManager;

// Small helpers of the alignment page: the project's managers, the lists
// that carry model objects as item data, and the style sheets of the
// legend lines. GUI thread only.
namespace AlignViewSupport
{
SourceGroupsManager* Groups(const ApplicationExtended_Interface* application);
ViewManager* Views(const ApplicationExtended_Interface* application);

// "color: rgb(r, g, b);" of the colour.
QString ColorStyleSheet(const QColor& color);

// The item of the list that carries object as its data, -1 for none.
inline int ItemOf(const QComboBox* list, const QObject* object)
{
    if (!list || !object)
        return -1;
    for (int i = 0; i < list->count(); ++i)
    {
        if (list->itemData(i).value<QObject*>() == object)
            return i;
    }
    return -1;
}

// The position of object in a list of shared pointers, -1 for none.
template <typename T>
int IndexOf(const QList<QSharedPointer<T>>& list, const QObject* object)
{
    for (int i = 0; i < list.size(); ++i)
    {
        if (list[i].data() == object)
            return i;
    }
    return -1;
}
} // namespace AlignViewSupport
