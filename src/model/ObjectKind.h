#pragma once

#include <QString>
#include <array>

namespace veldrin {

// The object kinds of a design, in the order of their tables.
enum class ObjectKind { Pos, Ati, Ndb, Vor, Pis, Pol, Rte, Bat, P3d, Dyn, Fue };

inline constexpr int ObjectKindCount = 11;

inline constexpr std::array<ObjectKind, ObjectKindCount> AllObjectKinds{
    ObjectKind::Pos, ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor,
    ObjectKind::Pis, ObjectKind::Pol, ObjectKind::Rte, ObjectKind::Bat,
    ObjectKind::P3d, ObjectKind::Dyn, ObjectKind::Fue,
};

inline constexpr int KindIndex(ObjectKind kind) { return int(kind); }

// Kinds that have a list of points (polygons and roads).
inline constexpr bool HasPoints(ObjectKind kind)
{
    return kind == ObjectKind::Pol || kind == ObjectKind::Rte;
}

// Kinds that carry a derived ObjectCache record beside their rows.
inline constexpr bool HasCache(ObjectKind kind)
{
    return kind == ObjectKind::Bat || kind == ObjectKind::P3d || kind == ObjectKind::Pis;
}

// Kinds that stand at one position and can be copied and pasted.
inline constexpr bool IsPointLike(ObjectKind kind)
{
    return kind == ObjectKind::Bat || kind == ObjectKind::P3d || kind == ObjectKind::Dyn
        || kind == ObjectKind::Pis || kind == ObjectKind::Vor || kind == ObjectKind::Ati
        || kind == ObjectKind::Ndb || kind == ObjectKind::Pos;
}

} // namespace veldrin
