#pragma once

#include "Venue/Data/RoomObject.h"

// A box-shaped obstacle of the venue: its origin is the centre of its
// front face, its dimension the lengths along its own axes (metres).
class Cuboid : public RoomObject
{
    Q_OBJECT

public:
    Cuboid(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    Point GetDimension() const;
    void SetDimension(const Point& dimension);
    bool HasNoSize() const override;

    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, int version) override;
    // Reads an "Obstacle" element of the oldest project format; second
    // selects the mirrored cuboid of the pair. Always true.
    bool ReadCuboid(const QDomElement& element, bool second);

private:
    Point m_dimension;
};
