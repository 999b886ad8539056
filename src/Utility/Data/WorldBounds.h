#pragma once

// The modelling space in metres: x and y from -WorldHalfWidth to
// WorldHalfWidth, z from WorldBottom to WorldTop. Point::ClipToBounds keeps
// points inside it; the fields that take a position, a distance or a move
// take their ranges from it.
namespace WorldBounds
{
constexpr double WorldHalfWidth = 1800.0;
constexpr double WorldBottom = -50.0;
constexpr double WorldTop = 150.0;
// The longest distance across and the height of the space.
constexpr double WorldWidth = 2.0 * WorldHalfWidth;
constexpr double WorldHeight = WorldTop - WorldBottom;
} // namespace WorldBounds
