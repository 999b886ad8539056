#include "Loudspeaker/Data/SourcePoint.h"

SourcePoint::SourcePoint(QObject* parent)
    : QObject(parent)
{
}
