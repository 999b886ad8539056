#pragma once

// Listening points as columns of their coordinates: x[i], y[i] and z[i] of
// point i, in metres. A loop over many points loads a column as it stands,
// where it gathers the coordinates of Points (larger than their coordinates)
// lane by lane. Whoever hands columns beside an array of Points vouches that
// they hold that array's coordinates.
struct PointColumns
{
    const double* x = nullptr;
    const double* y = nullptr;
    const double* z = nullptr;

    // The columns of the points from first on.
    PointColumns From(int first) const { return PointColumns{x + first, y + first, z + first}; }
};
