// The 2D bridge's step: the shared walks bring bodies and fixtures up to date, the world
// steps, and moved bodies write back to their transforms.
#include "engine/physics2d/internal/box2d_convert.hpp"
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace engine {

Physics2DModule::Physics2DModule() : listener_(makeListener(*this)) {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world_->SetContactListener(listener_.get());
}

Physics2DModule::~Physics2DModule() {
    world_.reset();
}

std::unique_ptr<Module> makePhysics2DModule() { return std::make_unique<Physics2DModule>(); }

void Physics2DModule::refreshBodyLists() {
    // The bridge alone sets body types, so the applied settings tell which bodies can move.
    bodyLists_.refresh(bodies_.watches(), [](const BodyWatch& w) { return w.applied.type != BodyType2D::Static; });
}

void Physics2DModule::syncTransforms() {
    syncPoses();
    syncShapes();
}

void Physics2DModule::syncPosesIfMoved() {
    if (!poses_.fresh()) syncPoses();
}

void Physics2DModule::syncPoses() {
    refreshBodyLists();
    vanished_.clear();
    physics::syncBodies(*this, bodies_, bodyLists_, poses_, vanished_);
    for (int id : vanished_) destroyVanishedBody(id);
}

void Physics2DModule::syncShapes() { syncColliders(); }

void Physics2DModule::fixedStep(double dt) {
    if (bodies_.compact()) bodyLists_.stale = true;
    colliders_.compact();
    syncTransforms();
    rawContacts_.clear();
    world_->Step(static_cast<float>(dt), velocityIterations, positionIterations);
    refreshBodyLists();
    physics::writeBackBodies(*this, bodies_, bodyLists_, poses_, frames_);
    keepContacts();
}

}  // namespace engine
