#pragma once

#include <QtGlobal>

namespace Q5577
{
namespace DataModel
{

// Debugging hooks of the data-model classes; both do nothing here.
class DumpObject
{
public:
    virtual ~DumpObject() = default;
    virtual void assertValid() const {}
    virtual void dump(int indent) const { Q_UNUSED(indent) }
};

} // namespace DataModel
} // namespace Q5577
