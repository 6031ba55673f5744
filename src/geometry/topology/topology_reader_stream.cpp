/*
 * Reads the topology document and hands out each body as JSON text by index. The calls must go
 * open, initialize, then count or text; the first of these queries reads and parses the whole
 * document, and later ones use the stored texts. Closing drops the reader, and the next open makes
 * the document be parsed afresh.
 */
#include <stratolattice/geometry/topology_reader_stream.h>
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "core/json.h"
#include "package/container/archive_reader.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

#include <vector>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using Impl = TopologyReaderStream::TopologyReaderStreamImpl;

namespace {
constexpr const char* kEntryName = "Topology.json";
constexpr const char* kSideFileName = "Topology.json.gz";
}  // namespace

class TopologyReaderStream::TopologyReaderStreamImpl {
public:
    // `reader` is set whenever the state is not Closed, so the methods check the state before they
    // use it.
    enum State : u32 { Closed = 0, Open = 1, Initialized = 2 };

    explicit TopologyReaderStreamImpl(PackageImpl* package) : package(package) {}

    /// Reads and parses the document once; a document that is not JSON leaves the bodies as they are.
    void parse();
    /// The document's whole text.
    std::string readText();

    PackageImpl* package;
    std::unique_ptr<ArchiveReader> reader;
    u32 state = Closed;
    bool parsed = false;
    std::vector<UTF8String> bodies;
};

std::string Impl::readText() {
    std::string text;
    core::IDataReadStream* in = reader->dataStream;
    // A size of zero has to leave here: in the loop below a request for zero bytes never comes
    // back short, so it would not end.
    if (in == nullptr || reader->dataSize == 0) return text;
    // The size is only the first request; a short read marks the end. With a size of 100 and 250
    // bytes of text, the requests are 100, 100 and 200, and the last one returns 50.
    u64 ask = reader->dataSize;
    for (;;) {
        const u64 have = text.size();
        text.resize(have + ask);
        const u64 got = in->read(text.data() + have, ask);
        text.resize(have + got);
        if (got < ask) return text;
        ask = text.size();  // the buffer doubles while reads come back full
    }
}

void Impl::parse() {
    // Set before the outcome is known, so a document that fails to parse is read and logged once
    // per opening, not at every query.
    parsed = true;
    const std::string text = readText();
    const core::json::Json root = core::json::parse(text.data(), text.size());
    if (root == nullptr || !cJSON_IsArray(root.get())) {
        package->logError(logsource::TopologyReaderStream + ": Topology file is not valid JSON.");
        return;
    }
    bodies.clear();
    // Each array element gets an entry, also a null left by a removed body, so that entry i stays
    // body i.
    for (const cJSON* body = root->child; body != nullptr; body = body->next) {
        bodies.emplace_back(core::json::print(body, true));
    }
}

TopologyReaderStream::TopologyReaderStream(Package* package)
    : impl_(std::make_unique<Impl>(package != nullptr ? package->getImpl() : nullptr)) {}

TopologyReaderStream::~TopologyReaderStream() {
    core::destructorStep([this] { close(); });
}

bool TopologyReaderStream::open() {
    // A stream that is already open keeps its reader, its state and its parsed bodies.
    if (impl_->state != Impl::Closed) return true;
    impl_->reader = std::make_unique<ArchiveReader>(impl_->package);
    if (!impl_->reader->open(kEntryName, kSideFileName)) {
        impl_->package->logWarning(logsource::TopologyReaderStream + ": Could not open topology file " + kEntryName +
                                   ".");
        impl_->reader.reset();
        return false;
    }
    impl_->state = Impl::Open;
    impl_->parsed = false;
    return true;
}

// Succeeds once per opening: a second call finds the state Initialized and returns false. After a
// failure the state is still Open, so the call can be repeated.
bool TopologyReaderStream::initialize() {
    if (impl_->state != Impl::Open) return false;
    if (!impl_->reader->initialize(false)) return false;
    impl_->state = Impl::Initialized;
    return true;
}

namespace {

bool closedWarning(PackageImpl* package) {
    package->logWarning("Could not prepare TopologyReaderStream, this reader is closed.");
    return false;
}

}  // namespace

// Open is enough here; only the queries for bodies need Initialized.
bool TopologyReaderStream::prepare() {
    if (impl_->state == Impl::Closed) return closedWarning(impl_->package);
    return impl_->reader->prepare();
}

bool TopologyReaderStream::isReady() {
    if (impl_->state == Impl::Closed) return closedWarning(impl_->package);
    return impl_->reader->isReady();
}

// No buffers are lent out, as the texts are returned by value, so locking and unlocking both
// report false.
bool TopologyReaderStream::lockBuffers() {
    return false;
}
bool TopologyReaderStream::unlockBuffers() {
    return false;
}

bool TopologyReaderStream::close() {
    if (impl_->state == Impl::Closed) return false;
    impl_->reader.reset();
    impl_->state = Impl::Closed;
    return true;
}

u32 TopologyReaderStream::getTopologyCount() {
    // Zero is also the count of an empty document, so it does not tell the caller that initialize
    // is still due.
    if (impl_->state != Impl::Initialized) return 0;
    if (!impl_->parsed) impl_->parse();
    return static_cast<u32>(impl_->bodies.size());
}

UTF8String TopologyReaderStream::getTopologyJSON(u32 index) {
    if (impl_->state != Impl::Initialized) return UTF8String();
    if (!impl_->parsed) impl_->parse();
    // An index past the end gives an empty string, the same answer as before initialize.
    return index < impl_->bodies.size() ? impl_->bodies[index] : UTF8String();
}

}  // namespace quellmar::stratolattice::package
