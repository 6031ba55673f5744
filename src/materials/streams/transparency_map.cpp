// Which materials are transparent, for the order of the package's fragments. Members are looked up as the
// readers of the documents do, without regard to letter case.
#include "core/json.h"
#include "materials/streams/material_writer_stream_impl.h"

namespace quellmar::stratolattice::package {

using Impl = MaterialWriterStream::MaterialWriterStreamImpl;

namespace {

// A SimplePhong material is transparent when the inner material that its first user asset names says so.
bool innerMaterialIsTransparent(const cJSON* material) {
    const cJSON* users = core::json::member(material, "userassets");
    const cJSON* first = cJSON_IsArray(users) ? users->child : nullptr;
    if (!cJSON_IsString(first)) return false;
    const cJSON* inner = core::json::member(core::json::member(material, "materials"), first->valuestring);
    return cJSON_IsTrue(core::json::member(inner, "transparent"));
}

const cJSON* materialsOf(const cJSON& document) {
    const cJSON* materials = core::json::member(&document, "materials");
    return cJSON_IsObject(materials) ? materials : nullptr;
}

}  // namespace

void Impl::createTransparencyMap(const cJSON& document) {
    const cJSON* materials = materialsOf(document);
    for (const cJSON* m = materials != nullptr ? materials->child : nullptr; m != nullptr; m = m->next) {
        transparencyMap[m->string] = innerMaterialIsTransparent(m);
    }
}

void Impl::updateTransparencyMap(const cJSON& document) {
    const cJSON* materials = materialsOf(document);
    for (const cJSON* m = materials != nullptr ? materials->child : nullptr; m != nullptr; m = m->next) {
        bool& transparent = transparencyMap[m->string];
        transparent = transparent || cJSON_IsTrue(core::json::member(m, "transparent"));
    }
}

}  // namespace quellmar::stratolattice::package
