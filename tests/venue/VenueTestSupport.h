#pragma once

#include "../support/FakeApplication.h"
#include "../support/PointComparison.h"
#include "Project/Controller/ProjectServiceProvider.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSharedPointer>
#include <QList>
#include <QString>

namespace TestSupport
{

// The application and per-project services that venue elements are made
// with.
struct VenueServices
{
    FakeApplication application;
    QSharedPointer<ProjectServiceProvider> services = QSharedPointer<ProjectServiceProvider>::create(&application);
};

// The first element of an XML text; the document is kept alive by the
// element.
inline QDomElement ElementOf(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// A "RoomObject" element filled by object.
template <typename Object>
QDomElement Written(const Object& object)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("RoomObject"));
    document.appendChild(element);
    object.Write(element);
    return element;
}

} // namespace TestSupport
