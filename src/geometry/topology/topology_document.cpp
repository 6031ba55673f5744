/*
 * Builds the topology document in memory and turns it into JSON text. The begin calls move a
 * cursor of current body, open lists and current face or edge, and the write calls append at that
 * cursor, so the order is body, list, item, then numbers. Printing walks the same nesting from
 * document to body to item. Bodies are referred to by their index in the array, which is why a
 * removed body leaves a null instead of closing the gap.
 */
#include "geometry/topology/topology_document.h"

#include <charconv>

namespace quellmar::stratolattice::package {

namespace {

// Indexed by the value of `List`, as `open_` is, so the order here must follow the enum.
constexpr char kMemberLetter[3] = {'f', 'e', 'v'};

// The text that the library's number printer gives for a whole number, without its detour through a double.
void appendUnsigned(std::string& out, u32 value) {
    // Ten digits are enough for the largest u32, so the conversion cannot run out of room. It
    // writes no terminating zero, hence the append by range.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void printIndexList(std::string& out, const std::vector<u32>& list) {
    out += '[';
    for (u64 i = 0; i < list.size(); ++i) {
        if (i != 0) out += ',';
        appendUnsigned(out, list[i]);
    }
    out += ']';
}

void printItems(std::string& out, const std::vector<TopologyItem>& items) {
    out += '[';
    for (u64 i = 0; i < items.size(); ++i) {
        if (i != 0) out += ',';
        out += "{\"id\":";
        appendJsonString(out, items[i].id);
        out += ",\"indexList\":";
        printIndexList(out, items[i].indexList);
        // Two geometry calls on one item give two members with the same key "geometry" in one
        // object, in call order.
        for (const TopologyGeometry& g : items[i].geometryMembers) {
            out += ",\"geometry\":";
            g.print(out);
        }
        out += '}';
    }
    out += ']';
}

void printBody(std::string& out, const TopologyBody& body) {
    out += '{';
    // `members` decides both which lists appear and their order. A list that was begun but got no
    // items still prints, as "faces":[] for example.
    for (u64 i = 0; i < body.members.size(); ++i) {
        if (i != 0) out += ',';
        switch (body.members[i]) {
            case 'f':
                out += "\"faces\":";
                printItems(out, body.faces);
                break;
            case 'e':
                out += "\"edges\":";
                printItems(out, body.edges);
                break;
            default:
                out += "\"vertices\":[";
                for (u64 v = 0; v < body.vertices.size(); ++v) {
                    if (v != 0) out += ',';
                    appendJsonNumber(out, body.vertices[v]);
                }
                out += ']';
        }
    }
    out += '}';
}

}  // namespace

// The body before it needs no endBody: it stays stored and only the cursor moves on. Bodies are
// held by pointer, so `current_` stays valid when the array grows.
int TopologyDocument::beginBody() {
    bodies_.push_back(std::make_unique<TopologyBody>());
    current_ = bodies_.back().get();
    open_[0] = open_[1] = open_[2] = false;
    face_ = edge_ = nullptr;
    return static_cast<int>(bodies_.size() - 1);
}

void TopologyDocument::endBody() {
    current_ = nullptr;
    open_[0] = open_[1] = open_[2] = false;
    face_ = edge_ = nullptr;
}

// Beginning a list a second time adds no second member; further items join those already there.
void TopologyDocument::beginList(List list) {
    if (current_ == nullptr) return;
    current_->add(kMemberLetter[static_cast<int>(list)]);
    open_[static_cast<int>(list)] = true;
}

// Dropping the item along with its list makes later triangles or edge numbers do nothing until a
// new item begins.
void TopologyDocument::endList(List list) {
    open_[static_cast<int>(list)] = false;
    if (list == List::Faces) face_ = nullptr;
    if (list == List::Edges) edge_ = nullptr;
}

void TopologyDocument::beginItem(List list, const char* id) {
    if (current_ == nullptr || list == List::Vertices || !open_[static_cast<int>(list)]) return;
    auto& items = list == List::Faces ? current_->faces : current_->edges;
    // The push may move the earlier items, so a pointer to one of them would dangle. Only the
    // pointer to the newest item is kept, and it is taken after the push.
    items.push_back({id != nullptr ? id : "", {}, {}, {}});
    (list == List::Faces ? face_ : edge_) = &items.back();
}

void TopologyDocument::endItem(List list) {
    (list == List::Faces ? face_ : edge_) = nullptr;
}

TopologyItem* TopologyDocument::currentItem(List list) {
    return list == List::Faces ? face_ : list == List::Edges ? edge_ : nullptr;
}

void TopologyDocument::writeTriangle(u32 a, u32 b, u32 c) {
    if (face_ != nullptr) face_->indexList.insert(face_->indexList.end(), {a, b, c});
}

void TopologyDocument::writeEdgeIndex(u32 index) {
    if (edge_ != nullptr) edge_->indexList.push_back(index);
}

// `open_[2]` is the vertex list. Vertices belong to the body, so no current item is needed.
void TopologyDocument::writeVertex(float x, float y, float z) {
    if (current_ != nullptr && open_[2]) current_->vertices.insert(current_->vertices.end(), {x, y, z});
}

TopologyBody* TopologyDocument::body(int index) {
    if (index < 0 || static_cast<u64>(index) >= bodies_.size()) return nullptr;
    return bodies_[index].get();
}

// The cursor does not move, so a body being written stays current.
int TopologyDocument::append(std::unique_ptr<TopologyBody> body) {
    bodies_.push_back(std::move(body));
    return static_cast<int>(bodies_.size() - 1);
}

void TopologyDocument::replace(int index, std::unique_ptr<TopologyBody> body) {
    // The assignment below destroys the old body, so the cursor must let go of it first. `index`
    // is not checked here and must be in range.
    if (bodies_[index].get() == current_) endBody();
    bodies_[index] = std::move(body);
}

void TopologyDocument::remove(int index) {
    if (index < 0 || static_cast<u64>(index) >= bodies_.size()) return;
    if (bodies_[index].get() == current_) endBody();
    // The slot stays, so the other indices hold: after removing body 1 of three, body 2 is still
    // body 2.
    bodies_[index].reset();
}

namespace {

// The document's text, handed to `spill` in pieces of about a megabyte at body boundaries; the rest stays
// in `out`.
template <typename Spill>
void printDocument(const std::vector<std::unique_ptr<TopologyBody>>& bodies, std::string& out, Spill&& spill) {
    constexpr u64 kPiece = 1 << 20;
    out += '[';
    for (u64 i = 0; i < bodies.size(); ++i) {
        if (i != 0) out += ',';
        if (bodies[i] == nullptr) {
            out += "null";
        } else {
            printBody(out, *bodies[i]);
        }
        // The size is tested between bodies only, so a piece can exceed the limit by up to one
        // body's text.
        if (out.size() >= kPiece) spill(out);
    }
    out += ']';
}

}  // namespace

void TopologyDocument::print(std::string& out) const {
    printDocument(bodies_, out, [](std::string&) {});
}

bool TopologyDocument::write(core::IDataWriteStream& stream) const {
    bool ok = true;
    std::string out;
    printDocument(bodies_, out, [&](std::string& piece) {
        // The write stands before `&& ok` so that it runs even after a failed piece, while `ok`
        // remembers the failure.
        ok = stream.writeExact(piece.data(), piece.size()) && ok;
        piece.clear();
    });
    return stream.writeExact(out.data(), out.size()) && ok;
}

}  // namespace quellmar::stratolattice::package
