#include "Venue/Data/ListeningPlane.h"

ListeningPlane::ListeningPlane(QObject* parent)
    : QObject(parent)
{
}
