#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/types.h>

#include "geometry/topology/topology_geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {

/// A named face (three vertex numbers a triangle) or edge (a vertex chain) of a body.
struct TopologyItem {
    std::string id;
    std::vector<u32> indexList;
    /// Every attribute given so far.
    TopologyGeometry attributes;
    /// One "geometry" member per geometry call, each holding the attributes as they were after it.
    std::vector<TopologyGeometry> geometryMembers;
};

/// One body: its members in the order in which they were added ('f' faces, 'e' edges, 'v' vertices).
struct TopologyBody {
    std::vector<TopologyItem> faces;
    std::vector<TopologyItem> edges;
    std::vector<float> vertices;  // x, y, z per vertex
    std::string members;

    bool has(char member) const { return members.find(member) != std::string::npos; }
    void add(char member) {
        if (!has(member)) members += member;
    }
};

/// The topology document: an array whose element i is body i, or null once that body is removed. A
/// cursor names the body, face and edge that the begin and write calls add to; a call made without the
/// item it needs being current changes nothing.
class TopologyDocument {
public:
    enum class List { Faces, Edges, Vertices };

    /// Appends an empty body, makes it current and returns its index.
    int beginBody();
    void endBody();
    void beginList(List list);
    void endList(List list);
    void beginItem(List list, const char* id);
    void endItem(List list);
    void writeTriangle(u32 a, u32 b, u32 c);
    void writeEdgeIndex(u32 index);
    void writeVertex(float x, float y, float z);
    /// The current face (`Faces`) or edge (`Edges`), or null.
    TopologyItem* currentItem(List list);
    /// Adds a "geometry" member from the item's attributes as they now stand.
    static void addGeometryMember(TopologyItem& item) { item.geometryMembers.push_back(item.attributes); }

    /// Body `index`, or null when it was never begun or was removed.
    TopologyBody* body(int index);
    u32 bodyCount() const { return static_cast<u32>(bodies_.size()); }
    /// Appends a finished body and returns its index.
    int append(std::unique_ptr<TopologyBody> body);
    /// Puts a finished body in the place of body `index`.
    void replace(int index, std::unique_ptr<TopologyBody> body);
    /// Leaves a null in the place of body `index`.
    void remove(int index);

    /// Appends the document's JSON text, without white space.
    void print(std::string& out) const;
    /// Writes the same text to `stream` in pieces of about a megabyte; true when every byte was taken.
    bool write(core::IDataWriteStream& stream) const;

private:
    std::vector<std::unique_ptr<TopologyBody>> bodies_;
    TopologyBody* current_ = nullptr;
    bool open_[3] = {false, false, false};
    TopologyItem* face_ = nullptr;
    TopologyItem* edge_ = nullptr;
};

}  // namespace quellmar::stratolattice::package
