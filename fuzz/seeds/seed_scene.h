/*
 * Fills a package that the caller has opened and will close, one writer stream after another.
 * Parts are tied together by mesh and material names, by database ids, and by the numbers held in
 * `camera`, `light`, `overrideSet` and `viewpoint`. What is referred to is therefore written
 * before what refers to it: definitions before the instance tree and the viewpoint, and the
 * viewpoint before its tree. A name or id changed in one place must be changed wherever it is used
 * again.
 */
#pragma once

// A small scene that touches every stream a package writes: metadata, a mesh with topology, a line set and
// a point set, two materials, an instance tree with geometry, camera and light nodes (and so fragments,
// camera and light instances), camera and light definitions, a set, an override set, a viewpoint and a
// viewpoint tree. Small, so that a fuzzer's mutations reach every part of it often.

#include <stratolattice/stratolattice.h>

#include <memory>

namespace quellmar::stratolattice::fuzz {

/// Writes the scene into a package that is open for writing; true when every writer call succeeded.
inline bool writeSeedScene(package::Package& p) {
    using namespace package;
    using core::math::IdentityTransform;
    using core::math::TranslationTransform;
    using core::math::Vector3;
    // Each checked call stands to the left of `&& ok`, so it still runs after an earlier failure,
    // and one failure keeps the result false to the end.
    bool ok = true;
    Metadata& metadata = p.getMetadata();
    metadata.setDistanceUnit("m");
    metadata.setStringProperty("project", "scene");

    GeometryWriterStream& g = p.getGeometryWriterStream();
    // The counts must match what follows: four vertices from the loop, and six indices from two
    // triangles of three.
    ok = g.beginMesh("quad", 4, 6, true, true, true) && ok;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        g.writeVertexPosition(c[0], c[1], 0.0f);
        g.writeVertexNormal(0.0f, 0.0f, 1.0f);
        g.writeVertexUV(c[0], c[1], 0);
        g.writeVertexColor(1.0f, c[0], c[1], 1.0f);
    }
    // Each triangle is written twice with the same indices, once for the mesh and once for the
    // face, while the face is open. The two triangles share the diagonal from corner 0 to corner
    // 2.
    g.beginTopologyFace("face");
    g.writeTriangle(0, 1, 2), g.writeTopologyTriangle(0, 1, 2);
    g.writeTriangle(0, 2, 3), g.writeTopologyTriangle(0, 2, 3);
    g.endTopologyFace();
    ok = g.endMesh(true) && ok;
    // Three vertices and three indices, used up by a single polyline 0, 1, 2.
    ok = g.beginLines("line", 3, 3, true, 2.0f) && ok;
    for (int i = 0; i < 3; ++i)
        g.writeVertexPosition(static_cast<float>(i), 1.0f, 0.5f), g.writeVertexColor(0, 0, 1, 1);
    g.beginPolyline();
    for (u32 i = 0; i < 3; ++i) g.writePolylineIndex(i);
    g.endPolyline();
    ok = g.endLines() && ok;
    ok = g.beginPoints("dots", 2, 2, false, 3.0f) && ok;
    g.writeVertexPosition(0.0f, 0.0f, 1.0f), g.writeVertexPosition(1.0f, 1.0f, 1.0f);
    ok = g.endPoints() && ok;

    MaterialWriterStream& materials = p.getMaterialWriterStream();
    // The fragments and the override set below refer to the two materials by the names "paint" and
    // "glass".
    ok =
        materials.writeSingleMaterial(R"({"userassets":["a"],"materials":{"a":{"transparent":false}}})", "paint") && ok;
    ok = materials.writeSingleMaterial(R"({"userassets":["a"],"materials":{"a":{"transparent":true}}})", "glass") && ok;

    unsigned camera = 0, light = 0, viewpoint = 0;
    ok = p.getCameraDefinitionWriterStream().writeCameraDefinition(
             CameraDefinition({0, -5, 2}, {0, 0, 0}, {0, 0, 1}, 45.0f, 1.5f, 1.0f, CameraDefinition::Projection{}),
             camera) &&
         ok;
    ok = p.getLightDefinitionWriterStream().writeLightDefinition(
             LightDefinition({0, 0, 4}, {0, 0, -1}, Color(1, 0.9f, 0.8f), 2.0f, 30.0f, 0.5f,
                             LightDefinition::LightType{}),
             light) &&
         ok;

    // The root is released through `destroyRoot` on leaving the function. The child pointers below
    // are plain references into the tree and are not deleted here.
    const std::unique_ptr<InstanceTreeNode, bool (*)(InstanceTreeNode*)> root(InstanceTreeNode::createRoot(nullptr),
                                                                              &InstanceTreeNode::destroyRoot);
    const TranslationTransform lifted(Vector3<double>{0, 0, 2});
    InstanceTreeNode* group = root->createInnerNode(nullptr);
    // Ids 1, 2 and 3 are given by hand; the set and the override set below name nodes 2 and 3 by
    // these values.
    group->setDatabaseID(1);
    InstanceTreeNode* shapes = group->createGeometryNode(&lifted);
    shapes->setDatabaseID(2);
    shapes->addFragment("quad", "paint", IdentityTransform());
    shapes->addFragment("line", "paint", lifted);
    InstanceTreeNode* dots = group->createGeometryNode(nullptr);
    dots->setDatabaseID(3);
    dots->addFragment("dots", "glass", IdentityTransform());
    root->createCameraNode(nullptr)->setCameraInstance(camera, IdentityTransform());
    root->createLightNode(nullptr)->setLightInstance(light, lifted);
    // Written only after all nodes, fragments and instances are in place.
    p.getInstanceTreeWriterStream().writeInstanceTree(*root);

    SetWriterStream& sets = p.getSetWriterStream();
    sets.beginSet("shapes");
    sets.addDatabaseId(2), sets.addDatabaseId(3);
    sets.endSet();
    OverrideSetWriterStream& overrides = p.getOverrideSetWriterStream();
    u32 overrideSet = 0;
    overrides.beginSet();
    overrides.setDefaultOverrideMaterial("glass", true);
    overrides.setDefaultFlags(1);
    overrides.beginMaterialOverrides();
    // The override set has two sections, each begun before its entries: node 2 gets a material and
    // node 3 gets flags. `endSet` comes last and is given `overrideSet`, which the viewpoint then
    // uses.
    overrides.addMaterialOverride(2, "paint");
    overrides.beginFlagOverrides();
    overrides.addFlagOverride(3, 4);
    ok = overrides.endSet(overrideSet) && ok;

    ViewpointDefinition view;
    view.setCameraDefinition(camera);
    view.setOverrideSet(overrideSet);
    // `lifted` is a local of the whole function, so the address given here stays valid while the
    // viewpoint is written.
    view.setCameraTransform(&lifted);
    view.setClipBox({-1, -1, -1}, {2, 2, 2});
    ok = p.getViewpointWriterStream().writeViewpoint(view, viewpoint) && ok;
    const std::unique_ptr<INamedItemNode, bool (*)(INamedItemNode*)> views(INamedItemNode::createRoot(),
                                                                           &INamedItemNode::destroyRoot);
    INamedItemNode* folder = views->createGroupNode("views", core::UUID::generate());
    // The null check comes before the leaf is made, so a missing group node gives false instead of
    // a call through null. The leaf carries the number from `writeViewpoint`, so the viewpoint has
    // to be written first.
    ok = folder != nullptr && folder->createLeafNode("front", core::UUID::generate(), viewpoint) != nullptr && ok;
    ok = p.getViewpointTreeWriterStream().writeTree(views.get()) && ok;
    return ok;
}

}  // namespace quellmar::stratolattice::fuzz
