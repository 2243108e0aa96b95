#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"

#include <boost/describe/class.hpp>

namespace engine {

// A navigation agent: the agent type its queries are for, and the origin of the paths it asks for. It plans only;
// following a path is the caller's (the game steers its roles itself).
// NOTE: the mesh is built for one agent type, so agentTypeID is carried for the templates but selects nothing.
class NavMeshAgent : public Component {
public:
    int agentTypeID = 0;

    // A path on the current mesh from where the agent is to target, over every area (see NavMesh::CalculatePath).
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;

    BOOST_DESCRIBE_CLASS(NavMeshAgent, (Component), (agentTypeID), (), ())
};

}  // namespace engine
