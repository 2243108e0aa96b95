/*
 * Turns triangles into a tiled Detour navigation mesh, answers point and path queries on it and
 * carves box obstacles into it. Build voxelises the geometry with Recast and stores the resulting
 * layers in a tile cache; FromBytes fills the same cache from what ToBytes wrote. Both set the
 * settings and bounds, call Impl::Setup, add the layers and then have the cache generate the
 * polygons. Queries read the mesh, while obstacle changes go to the cache and reach the mesh
 * through Impl::Settle. Queries share one Detour query object and scratch buffers, so calls on one
 * NavMeshData must not overlap.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "DetourCommon.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"
#include "Recast.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

// Sections:
//   tile cache plumbing   compressor, mesh process, owners of Recast's and Detour's objects
//   Impl                  the built mesh
//   building              geometry to heightfield layers to tiles
//   queries               sampling and paths
//   obstacles

namespace engine {
namespace {

// ==== tile cache plumbing ====

constexpr int kLayersPerTile = 4;  // floors stacked within one tile that the cache has room for
// The longest run of polygons a path can cross; a longer route is cut off and reported as partial.
constexpr int kMaxPathPolys = 512;
// The straight path buffer holds three floats for each corner, 768 in all.
constexpr int kMaxCorners = 256;
// Size of the search's node pool. A search that uses it up settles for the best path found so far.
constexpr int kQueryNodes = 4096;
constexpr int kMaxCacheUpdates = 256;  // update rounds to carve one obstacle change; each rebuilds up to 64 tiles
// In cells: how far a simplified outline may stray from the voxel border it follows.
constexpr float kMaxSimplificationError = 1.3f;

// Layers are kept as they are: the meshes of a level are small, and copying costs nothing to decompress.
struct CopyCompressor final : dtTileCacheCompressor {
    // Detour sizes the output buffer from this, and a plain copy needs exactly the input size.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, std::size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, std::size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every polygon the cache builds from walkable cells becomes area 0 with its area bit as flags, so that area masks
// filter queries.
struct AreaProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Remapped before the flags are set, because the cache's own walkable value, 63, has
            // no bit among 16 flags.
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kNavWalkableArea;
            // Area 0 gets flag 1, area 3 gets flag 8. An area of 16 or more gets no flag, so no
            // filter made by FilterOf lets it through.
            polyFlags[i] = polyAreas[i] < 16 ? static_cast<unsigned short>(1u << polyAreas[i]) : 0;
        }
    }
};

// This and the next two deleters let unique_ptr hold Recast objects, which have to go back through
// Recast's own free functions rather than delete.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayersFree {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Keeps the low 16 bits of the mask, the width of the polygon flags: -1 becomes 0xffff and matches
// every flagged polygon, 0 matches none.
dtQueryFilter FilterOf(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// ==== Impl ====

struct NavMeshData::Impl {
    NavMeshBuildSettings settings;
    float bmin[3]{};
    float bmax[3]{};

    // NOTE: declared before the Detour objects, which point at them, so that they are destroyed after.
    dtTileCacheAlloc alloc;
    CopyCompressor compressor;
    AreaProcess process;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* cache = nullptr;
    // Ids handed out and not yet removed. RemoveObstacle looks here first, so an unknown or
    // repeated id does not reach the cache.
    std::set<dtObstacleRef> obstacles;

    // Query buffers, reused.
    mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    // Both buffers are mutable so that the const path query can fill them; each call overwrites
    // what the last one left.
    mutable std::vector<float> straight = std::vector<float>(kMaxCorners * 3);

    int tilesX = 0, tilesZ = 0;  // the grid of tiles over the bounds

    // The query goes before the mesh it points to. Detour's free functions accept null, so an Impl
    // whose Setup failed half way can be destroyed as well.
    ~Impl() {
        dtFreeTileCache(cache);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // Makes the cache, the mesh and the query for a mesh of settings over bmin..bmax (set before); false (error
    // logged) when the bounds need more tiles than a mesh holds or memory runs out.
    bool Setup();

    // Runs the cache until every pending obstacle change is carved into the mesh.
    void Settle() {
        // One update may leave requests or tiles queued, so it is repeated until the cache reports
        // that nothing is pending.
        bool upToDate = false;
        for (int i = 0; i < kMaxCacheUpdates && !upToDate; ++i)
            if (dtStatusFailed(cache->update(0, mesh, &upToDate))) break;
        if (!upToDate) Log::Error("nav: obstacle changes are still pending after {} rounds", kMaxCacheUpdates);
    }
};

bool NavMeshData::Impl::Setup() {
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    const int ts = settings.tileSize;
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Rounds up to whole tiles: 100 cells at 48 a tile give (100 + 47) / 48 = 3, the last one
    // reaching past the bounds.
    tilesX = (gw + ts - 1) / ts;
    tilesZ = (gh + ts - 1) / ts;
    // Multiplied in 64 bits, as large tile counts could overflow an int before the limit is
    // checked. An extent of no cells counts as one tile.
    const long long wanted = (long long)std::max(tilesX, 1) * std::max(tilesZ, 1) * kLayersPerTile;
    // At 2^14 slots the polygon index still gets 22 - 14 = 8 bits, 256 polygons a tile; each
    // further tile bit would halve that.
    if (wanted > (1 << 14)) {
        Log::Error(
            "nav: the geometry spans [{}] x [{}] tiles, more than a mesh holds; building none (use larger "
            "tiles or cells)",
            tilesX, tilesZ);
        return false;
    }
    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, which leaves Detour
    // the 10 bits it needs for the salt. A grid of 5 x 5 tiles wants 100 slots, rounded up to 128:
    // tileBits is 7 and polyBits is 15, room for 32768 polygons a tile.
    const int tileBits = int(dtIlog2(dtNextPow2((unsigned int)wanted)));
    const int polyBits = 22 - tileBits;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = ts;
    tcp.height = ts;
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentMaxClimb;
    tcp.maxSimplificationError = kMaxSimplificationError;
    tcp.maxTiles = int(wanted);
    // A setting of 0 still reserves one slot, so the cache has no empty obstacle array to
    // allocate.
    tcp.maxObstacles = std::max(1, settings.maxObstacles);
    cache = dtAllocTileCache();
    dtNavMeshParams nmp{};
    // Mesh and cache have to agree on origin and tile size, or queries would look for polygons in
    // the wrong grid place. The cache counts a tile in cells, the mesh in world units: 48 cells of
    // 0.2 are 9.6.
    dtVcopy(nmp.orig, bmin);
    nmp.tileWidth = float(ts) * cs;
    nmp.tileHeight = float(ts) * cs;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << polyBits;
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    // The allocations are tested first, so nothing is initialised when one is missing. The query
    // comes last because it attaches to the mesh. Whatever was allocated is freed by the Impl
    // destructor.
    if (!cache || !mesh || !query || dtStatusFailed(cache->init(&tcp, &alloc, &compressor, &process)) ||
        dtStatusFailed(mesh->init(&nmp)) || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        Log::Error("nav: out of memory setting up a navigation mesh, building none");
        return false;
    }
    return true;
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

// ==== building ====

namespace {

void CheckSettings(const NavMeshBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    // Written as !(x >= 0) rather than x < 0 because a NaN fails every comparison and has to be
    // refused too.
    if (!positive(s.cellSize) || !positive(s.cellHeight) || !positive(s.agentHeight) || !(s.agentRadius >= 0) ||
        !(s.agentMaxClimb >= 0) || !(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90) || !positive(s.pathEndReach) ||
        !std::isfinite(s.agentRadius) || !std::isfinite(s.agentMaxClimb))
        throw InvalidArgument(
            "nav: build settings need positive sizes, a radius and climb of at least 0 and a slope "
            "below 90 degrees");
    // The upper limit is the largest side that fits the one-byte width and height of a layer
    // header.
    if (s.tileSize < 16 || s.tileSize > 255)
        throw InvalidArgument(fmt::format("nav: tile size [{}] is outside 16..255 cells", s.tileSize));
    if (s.maxObstacles < 0 || s.maxObstacles > 4096)
        throw InvalidArgument(fmt::format("nav: [{}] obstacles is outside 0..4096", s.maxObstacles));
    // Cell counts must stay within what the voxel heights hold.
    if (s.agentHeight / s.cellHeight > 255 || s.agentMaxClimb / s.cellHeight > 255 || s.agentRadius / s.cellSize > 255)
        throw InvalidArgument("nav: the agent is too large for the cell size and height");
}

}  // namespace

// Bad settings throw InvalidArgument, while unusable geometry logs an error and returns null. A
// tile or layer that Recast or Detour fails on is skipped and the build goes on with the rest.
std::shared_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    CheckSettings(settings);
    if (geometry.Empty()) {
        Log::Error("nav: no geometry to build a navigation mesh from, building none");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    const std::vector<float>& verts = geometry.Vertices();
    const std::vector<int>& tris = geometry.Triangles();
    const int nverts = int(verts.size() / 3);
    const int ntris = int(tris.size() / 3);
    rcCalcBounds(verts.data(), nverts, impl->bmin, impl->bmax);
    // Has to come before Setup, since a NaN or infinite vertex would make the grid size computed
    // from the bounds meaningless.
    for (float v : verts)
        if (!std::isfinite(v)) {
            Log::Error("nav: the geometry has a vertex that is not a finite point, building none");
            return nullptr;
        }

    if (!impl->Setup()) return nullptr;
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    const int ts = settings.tileSize;
    const int tw = impl->tilesX;
    const int th = impl->tilesZ;
    // Height and radius round up and climb rounds down, so rounding errs towards refusing a place.
    // With ch = 0.2, a height of 1.9 needs ceil(9.5) = 10 cells and a climb of 0.5 gives
    // floor(2.5) = 2.
    const int walkableHeight = int(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = int(std::floor(settings.agentMaxClimb / ch));
    const int walkableRadius = int(std::ceil(settings.agentRadius / cs));
    // Each tile is voxelised with a margin, so that erosion and filtering at its edge see the
    // geometry next door. A radius of 0.5 at cs = 0.2 gives 3 + 3 = 6 cells a side.
    const int border = walkableRadius + 3;

    // --- which surfaces can be walked: by slope, from either side ---
    std::vector<unsigned char> areas(std::size_t(ntris), RC_NULL_AREA);
    // The x and z extents of a triangle, worked out once so that each tile can quickly pass over
    // triangles outside it.
    struct Footprint {
        float minX, maxX, minZ, maxZ;
    };
    std::vector<Footprint> footprints(static_cast<std::size_t>(ntris));
    // The y of a unit normal is the cosine of the slope, so steeper faces have smaller values; a
    // limit of 45 degrees gives about 0.707.
    const float walkableCos = std::cos(settings.agentMaxSlope * Mathf::Deg2Rad);
    for (int t = 0; t < ntris; ++t) {
        const float* a = &verts[std::size_t(tris[std::size_t(t) * 3]) * 3];
        const float* b = &verts[std::size_t(tris[std::size_t(t) * 3 + 1]) * 3];
        const float* c = &verts[std::size_t(tris[std::size_t(t) * 3 + 2]) * 3];
        float e0[3], e1[3], n[3];
        dtVsub(e0, b, a);
        dtVsub(e1, c, a);
        dtVcross(n, e0, e1);
        const float len = dtVlen(n);
        // A triangle without area has no normal and stays unwalkable, which also avoids dividing
        // by 0. The absolute value makes the winding irrelevant: a normal of (0, -1, 0) counts as
        // flat ground.
        if (len > 0 && std::fabs(n[1] / len) > walkableCos) areas[std::size_t(t)] = RC_WALKABLE_AREA;
        footprints[std::size_t(t)] = {std::min({a[0], b[0], c[0]}), std::max({a[0], b[0], c[0]}),
                                      std::min({a[2], b[2], c[2]}), std::max({a[2], b[2], c[2]})};
    }

    // --- each tile: voxels, filters, layers into the cache ---
    rcContext ctx(false);
    const int size = ts + border * 2;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            // The box reaches border cells past the tile in x and z but spans the full height, so
            // stacked floors land in one heightfield.
            float tmin[3] = {impl->bmin[0] + float(tx * ts - border) * cs, impl->bmin[1],
                             impl->bmin[2] + float(ty * ts - border) * cs};
            float tmax[3] = {impl->bmin[0] + float((tx + 1) * ts + border) * cs, impl->bmax[1],
                             impl->bmin[2] + float((ty + 1) * ts + border) * cs};
            std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
            if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, tmin, tmax, cs, ch)) continue;
            bool any = false;
            for (int t = 0; t < ntris; ++t) {
                const Footprint& f = footprints[std::size_t(t)];
                if (f.maxX < tmin[0] || f.minX > tmax[0] || f.maxZ < tmin[2] || f.minZ > tmax[2]) continue;
                const float* a = &verts[std::size_t(tris[std::size_t(t) * 3]) * 3];
                const float* b = &verts[std::size_t(tris[std::size_t(t) * 3 + 1]) * 3];
                const float* c = &verts[std::size_t(tris[std::size_t(t) * 3 + 2]) * 3];
                // Unwalkable triangles are rasterised too: the filters need them as walls and
                // ceilings.
                rcRasterizeTriangle(&ctx, a, b, c, areas[std::size_t(t)], *solid, walkableClimb);
                any = true;
            }
            if (!any) continue;
            // This filter makes low steps beside walkable ground walkable again, so it runs before
            // the two that take walkability away; run after them, it could bring back spans ruled
            // out as ledges.
            rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);
            std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
            if (!compact || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *compact)) continue;
            // The compact field replaces the spans from here on, so their memory is given back
            // before the next allocations.
            solid.reset();
            // Pulls the walkable area back from walls by the agent's radius, so that a path for
            // the agent's centre leaves room for its body.
            if (!rcErodeWalkableArea(&ctx, walkableRadius, *compact)) continue;
            std::unique_ptr<rcHeightfieldLayerSet, LayersFree> layers(rcAllocHeightfieldLayerSet());
            // Cuts the margin off again: a field of 60 cells with a border of 6 gives layers of
            // 48, the tile size that FromBytes insists on.
            if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, border, walkableHeight, *layers)) continue;
            // Setup sized the cache for this many layers a tile, so further ones are dropped, with
            // the warning below.
            for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
                const rcHeightfieldLayer& layer = layers->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&impl->compressor, &header, layer.heights, layer.areas,
                                                         layer.cons, &data, &dataSize)))
                    continue;
                // With this flag the cache owns data once addTile succeeds; after a failure it is
                // still ours to free.
                if (dtStatusFailed(impl->cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                    dtFree(data);
            }
            if (layers->nlayers > kLayersPerTile)
                Log::Warning("nav: tile [{}, {}] has [{}] floors above each other, keeping the lowest {}", tx, ty,
                             layers->nlayers, kLayersPerTile);
        }
    }
    // Runs after the loop above because it builds polygons from the layers already in the cache.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) impl->cache->buildNavMeshTilesAt(tx, ty, impl->mesh);

    auto data = std::shared_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
    // Layers can exist without one walkable cell, so only the finished polygons show whether the
    // level is usable.
    if (data->PolygonCount() == 0) {
        Log::Error("nav: the geometry has no surface an agent can walk, building none");
        return nullptr;
    }
    return data;
}

// ==== baking ====

namespace {

constexpr char kBakeMagic[4] = {'O', 'N', 'A', 'V'};
// Has to change with the layout ToBytes writes, since FromBytes refuses any other number. Tiles
// carry Detour's layer header as raw bytes, so a change to that struct counts as well.
constexpr std::uint32_t kBakeVersion = 1;

// Native byte order (the bytes are made and read on the machines the game runs on, all little-endian).
class ByteWriter {
public:
    // Copies the object's bytes as they lie in memory, so T has to be trivially copyable.
    template <class T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        out.insert(out.end(), p, p + sizeof(T));
    }
    // Runs of one byte as (count 1..255, byte) pairs: the layers of a flat level are long runs.
    void PutRuns(const unsigned char* data, int size) {
        // The encoded length is not known yet, so four bytes are reserved and filled in at the
        // end. An offset is kept, not a pointer, because out may reallocate as it grows.
        const std::size_t sizeAt = out.size();
        Put<std::uint32_t>(0);
        for (int i = 0; i < size;) {
            // 300 bytes of value 7 become the pairs (255, 7) and (45, 7). A byte without a repeat
            // takes two, so the worst case doubles the size.
            int n = 1;
            while (i + n < size && n < 255 && data[i + n] == data[i]) ++n;
            out.push_back(static_cast<std::uint8_t>(n));
            out.push_back(data[i]);
            i += n;
        }
        const auto encoded = static_cast<std::uint32_t>(out.size() - sizeAt - sizeof(std::uint32_t));
        std::memcpy(out.data() + sizeAt, &encoded, sizeof encoded);
    }
    std::vector<std::uint8_t> out;
};

// Reads forward through bytes it does not own, which have to outlive it. at_ never passes the end,
// so the unsigned subtractions that compute the remaining length cannot wrap.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        // Copied rather than read through a cast pointer, since at_ need not be aligned for T.
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    // Decodes runs written by PutRuns into exactly size bytes.
    bool GetRuns(unsigned char* data, std::uint32_t size) {
        std::uint32_t encoded = 0;
        // An odd length cannot be made of pairs, and the whole block has to lie within the input
        // before a pair is read.
        if (!Get(encoded) || encoded % 2 != 0 || bytes_.size() - at_ < encoded) return false;
        std::uint32_t filled = 0;
        for (std::uint32_t i = 0; i < encoded; i += 2) {
            const std::uint32_t n = bytes_[at_ + i];
            // size - filled is the room left, so the memset stays inside data: with size 300 and
            // 255 filled, a run of 46 is refused. PutRuns writes no run of 0.
            if (n == 0 || size - filled < n) return false;
            std::memset(data + filled, bytes_[at_ + i + 1], n);
            filled += n;
        }
        at_ += encoded;
        // Too few bytes fail as well, so success means that every byte of data was set.
        return filled == size;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// Writes magic, version, seven floats, tile size, obstacle limit, bounds and tile count, then the
// decoded size and the runs of each tile. FromBytes reads in this very order, so the two have to
// change together. Obstacles are not written: the cached layers do not contain them.
std::vector<std::uint8_t> NavMeshData::ToBytes() const {
    ByteWriter w;
    w.out.insert(w.out.end(), std::begin(kBakeMagic), std::end(kBakeMagic));
    w.Put(kBakeVersion);
    const NavMeshBuildSettings& s = impl_->settings;
    for (float v :
         {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.pathEndReach})
        w.Put(v);
    w.Put<std::int32_t>(s.tileSize);
    w.Put<std::int32_t>(s.maxObstacles);
    for (float v : impl_->bmin) w.Put(v);
    for (float v : impl_->bmax) w.Put(v);
    // The cache hands out slots, some of them empty. The used ones are collected first because
    // their count goes ahead of them.
    std::vector<const dtCompressedTile*> tiles;
    for (int i = 0; i < impl_->cache->getTileCount(); ++i)
        if (const dtCompressedTile* t = impl_->cache->getTile(i); t && t->header && t->data && t->dataSize > 0)
            tiles.push_back(t);
    w.Put(static_cast<std::uint32_t>(tiles.size()));
    for (const dtCompressedTile* t : tiles) {
        w.Put(static_cast<std::uint32_t>(t->dataSize));
        w.PutRuns(t->data, t->dataSize);
    }
    return std::move(w.out);
}

// Follows Build from Setup on, with stored layers in place of voxelising. Input that fails a check
// gives null and a logged error, and the unique_ptr then frees the tiles loaded so far.
std::shared_ptr<NavMeshData> NavMeshData::FromBytes(std::span<const std::uint8_t> bytes) {
    const auto bad = [](std::string_view why) {
        Log::Error("nav: the baked mesh {}, reading none", why);
        return std::shared_ptr<NavMeshData>();
    };
    ByteReader r(bytes);
    char magic[4] = {};
    std::uint32_t version = 0;
    for (char& c : magic)
        if (!r.Get(c)) return bad("is cut short");
    if (std::memcmp(magic, kBakeMagic, sizeof magic) != 0) return bad("is no navigation mesh");
    if (!r.Get(version) || version != kBakeVersion)
        return bad(fmt::format("is of format [{}], not [{}]", version, kBakeVersion));
    auto impl = std::make_unique<Impl>();
    NavMeshBuildSettings& s = impl->settings;
    std::int32_t tileSize = 0, maxObstacles = 0;
    if (!r.Get(s.agentRadius) || !r.Get(s.agentHeight) || !r.Get(s.agentMaxClimb) || !r.Get(s.agentMaxSlope) ||
        !r.Get(s.cellSize) || !r.Get(s.cellHeight) || !r.Get(s.pathEndReach) || !r.Get(tileSize) ||
        !r.Get(maxObstacles))
        return bad("is cut short");
    s.tileSize = tileSize;
    s.maxObstacles = maxObstacles;
    // Here the settings come from data rather than from the caller, so the exception is turned
    // into the same null as other bad input.
    try {
        CheckSettings(s);
    } catch (const InvalidArgument& e) {
        return bad(fmt::format("has settings out of range ({})", e.what()));
    }
    for (float& v : impl->bmin)
        if (!r.Get(v) || !std::isfinite(v)) return bad("has no bounds");
    for (float& v : impl->bmax)
        if (!r.Get(v) || !std::isfinite(v)) return bad("has no bounds");
    // Setup logs its own error, so bad is not called.
    if (!impl->Setup()) return nullptr;
    std::uint32_t count = 0;
    if (!r.Get(count)) return bad("is cut short");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        // The header fields are read below, so a tile holds at least a header. The ceiling of 16
        // MiB keeps a damaged size from asking for a huge allocation.
        if (!r.Get(size) || size < sizeof(dtTileCacheLayerHeader) || size > (1u << 24)) return bad("has a broken tile");
        // Taken from Detour's allocator because the cache will release it with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) return bad("does not fit in memory");
        if (!r.GetRuns(data, size)) {
            dtFree(data);
            return bad("has a broken tile");
        }
        const auto* header = reinterpret_cast<const dtTileCacheLayerHeader*>(data);
        // addTile stands last in the chain, so the grid checks come before it and data is still
        // ours to free whichever test fails.
        if (header->tx < 0 || header->tx >= impl->tilesX || header->ty < 0 || header->ty >= impl->tilesZ ||
            header->width != s.tileSize || header->height != s.tileSize ||
            dtStatusFailed(impl->cache->addTile(data, int(size), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return bad("has a tile that does not fit its grid");
        }
    }
    if (!r.AtEnd()) return bad("goes on after its last tile");
    for (int tz = 0; tz < impl->tilesZ; ++tz)
        for (int tx = 0; tx < impl->tilesX; ++tx) impl->cache->buildNavMeshTilesAt(tx, tz, impl->mesh);
    auto data = std::shared_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
    if (data->PolygonCount() == 0) return bad("has no surface an agent can walk");
    return data;
}

// ==== facts ====

const NavMeshBuildSettings& NavMeshData::Settings() const { return impl_->settings; }

Bounds NavMeshData::WorldBounds() const {
    Bounds b;
    b.SetMinMax(ToVector(impl_->bmin), ToVector(impl_->bmax));
    return b;
}

int NavMeshData::PolygonCount() const {
    const dtNavMesh* mesh = impl_->mesh;
    int count = 0;
    // getMaxTiles counts slots, not tiles; a slot without a header is empty.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile != nullptr && tile->header != nullptr)
            count += tile->header->polyCount;
    return count;
}

// ==== queries ====

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // The negated comparison refuses a NaN distance along with negative ones. Infinity passes and
    // is cut down to reach.
    if (!(maxDistance >= 0) || !std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.z))
        return false;
    // NOTE: a search box larger than the mesh finds nothing more; the clamp keeps Detour's tile arithmetic finite.
    const Vector3 span = WorldBounds().size();
    const float reach = std::min(maxDistance, span.magnitude() + 1.0f);
    const float center[3] = {source.x, source.y, source.z};
    const float extents[3] = {reach, reach, reach};
    const dtQueryFilter filter = FilterOf(areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a reference of 0 when no polygon lies in the box.
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
        return false;
    const float distance = Vector3::Distance(source, ToVector(nearest));
    // The corners of the search box are farther off than its sides: a point 3 away in x and 4 in z
    // fits a box of 4 but is 5 away.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    impl_->mesh->getPolyArea(ref, &area);
    hit.position = ToVector(nearest);
    hit.distance = distance;
    // An area of 31 or more has no bit in a non-negative int and gives 0.
    hit.mask = area < 31 ? int(1u << area) : 0;
    hit.hit = true;
    return true;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(source) || !finite(target)) return false;
    const NavMeshBuildSettings& s = impl_->settings;
    // Both ends may lie off the mesh by this much, pathEndReach sideways and the agent's height up
    // or down, and are moved onto the nearest polygon.
    const float extents[3] = {s.pathEndReach, s.agentHeight, s.pathEndReach};
    const dtQueryFilter filter = FilterOf(areaMask);
    const float from[3] = {source.x, source.y, source.z};
    const float to[3] = {target.x, target.y, target.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPos[3], endPos[3];
    dtNavMeshQuery& q = *impl_->query;
    if (dtStatusFailed(q.findNearestPoly(from, extents, &filter, &startRef, startPos)) || startRef == 0) return false;
    if (dtStatusFailed(q.findNearestPoly(to, extents, &filter, &endRef, endPos)) || endRef == 0) return false;
    int count = 0;
    const dtStatus found =
        q.findPath(startRef, endRef, startPos, endPos, &filter, impl_->polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    // findPath also succeeds when the target is out of reach and then leads to the closest polygon
    // it got to, so the last polygon tells the two cases apart.
    const bool partial = impl_->polys[std::size_t(count - 1)] != endRef;
    float last[3];
    dtVcopy(last, endPos);
    // The straight path has to end on the last polygon of the run, so the end point is pulled onto
    // it.
    if (partial) q.closestPointOnPoly(impl_->polys[std::size_t(count - 1)], endPos, last, nullptr);
    int corners = 0;
    if (dtStatusFailed(q.findStraightPath(startPos, last, impl_->polys.data(), count, impl_->straight.data(), nullptr,
                                          nullptr, &corners, kMaxCorners)) ||
        corners == 0)
        return false;
    path.corners.reserve(std::size_t(corners));
    for (int i = 0; i < corners; ++i) path.corners.push_back(ToVector(&impl_->straight[std::size_t(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ==== obstacles ====

NavMeshData::ObstacleId NavMeshData::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees) {
    const float c[3] = {center.x, center.y, center.z};
    // The cache carves exactly the box it is given; grow it by the agent's radius, as the walls are kept off.
    const float r = impl_->settings.agentRadius;
    // Half extents of either sign are accepted, and the height is not grown. A half width of 1
    // with a radius of 0.5 carves 1.5 to each side.
    const float h[3] = {std::fabs(halfExtents.x) + r, std::fabs(halfExtents.y), std::fabs(halfExtents.z) + r};
    // One sum tests every term: a NaN or an infinity carries through to the result, and opposite
    // infinities give NaN.
    if (!std::isfinite(c[0] + c[1] + c[2] + h[0] + h[1] + h[2] + yawDegrees)) {
        Log::Warning("nav: an obstacle needs a finite box, leaving it out");
        return 0;
    }
    // 0 is no valid obstacle reference, so it doubles as the answer that nothing was added.
    dtObstacleRef ref = 0;
    if (dtStatusFailed(impl_->cache->addBoxObstacle(c, h, yawDegrees * Mathf::Deg2Rad, &ref)) || ref == 0) {
        Log::Warning("nav: [{}] obstacles are on already, leaving this one out", impl_->obstacles.size());
        return 0;
    }
    impl_->obstacles.insert(ref);
    // The cache only queues the request; settling here lets the next query see the carved mesh.
    impl_->Settle();
    return ref;
}

void NavMeshData::RemoveObstacle(ObstacleId id) {
    if (impl_->obstacles.erase(id) == 0) return;
    // This too is only queued, and the ground is walkable again once Settle has rebuilt the tiles.
    impl_->cache->removeObstacle(id);
    impl_->Settle();
}

int NavMeshData::ObstacleCount() const { return int(impl_->obstacles.size()); }

}  // namespace engine
