// The scene's length unit and up axis, as every material document states them.
#include <stratolattice/core/vector.h>

#include "materials/streams/material_writer_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

#include <string_view>

namespace quellmar::stratolattice::package {

using Impl = MaterialWriterStream::MaterialWriterStreamImpl;

namespace {

// Pairs one metadata spelling with its code. For example, 0x2001 is 2 * 4096 + 1, while the 0x1001
// of the unitless row is 1 * 4096 + 1 and so lies outside the length group.
struct DistanceUnit {
    std::string_view name;
    i32 unitCode;  // a units-library unit id: group 2 ("Length") times 4096 plus the unit's number
};

// The metadata's distance-unit names: the units library's length units in lower case, six short forms
// right after their long names, and the unitless unit.
constexpr DistanceUnit kDistanceUnitTable[] = {
    {"dimensionless", 0x1001},
    {"meter", 0x2001},
    {"m", 0x2001},
    {"yottameter", 0x2002},
    {"zettameter", 0x2003},
    {"exameter", 0x2004},
    {"petameter", 0x2005},
    {"terameter", 0x2006},
    {"gigameter", 0x2007},
    {"megameter", 0x2008},
    {"kilometer", 0x2009},
    {"km", 0x2009},
    {"hectometer", 0x200A},
    {"decameter", 0x200B},
    {"decimeter", 0x200C},
    {"centimeter", 0x200D},
    {"cm", 0x200D},
    {"millimeter", 0x200E},
    {"mm", 0x200E},
    {"micrometer", 0x200F},
    {"nanometer", 0x2010},
    {"picometer", 0x2011},
    {"femtometer", 0x2012},
    {"attometer", 0x2013},
    {"zeptometer", 0x2014},
    {"yoctometer", 0x2015},
    {"inch", 0x2016},
    {"in", 0x2016},
    {"foot", 0x2017},
    {"ft", 0x2017},
    {"foot_ben", 0x2018},
    {"foot_clarke_cape", 0x2019},
    {"foot_indian", 0x201A},
    {"foot_sear", 0x201B},
    {"foot_us_survey", 0x201C},
    {"yard", 0x201D},
    {"chain", 0x201E},
    {"chain_Engineer", 0x201F},
    {"furlong", 0x2020},
    {"mile", 0x2021},
    {"geographicalmile", 0x2022},
    {"mile_us_survey", 0x2023},
    {"mile_nautical_int", 0x2024},
    {"mile_statute", 0x2025},
    {"mile_nautical_uk", 0x2026},
    {"micron", 0x2027},
    {"microinch", 0x2028},
    {"angstrom", 0x2029},
    {"astronomicalunit", 0x202A},
    {"cable", 0x202B},
    {"cubit", 0x202C},
    {"fathom", 0x202D},
    {"hand", 0x202E},
    {"lightyear", 0x202F},
    {"span", 0x2030},
    {"span_cloth", 0x2031},
    {"parsec", 0x2032},
    {"leaguenautical", 0x2033},
    {"leaguestatute", 0x2034},
    {"mil", 0x2035},
    {"mil_swedennorway", 0x2036},
    {"link", 0x2037},
    {"link_ramsdenengineer", 0x2038},
    {"pace", 0x2039},
    {"palm", 0x203A},
    {"rod", 0x203B},
    {"rope", 0x203C},
    {"skein", 0x203D},
    {"caliber", 0x203E},
    {"surveyinch", 0x203F},
    {"surveyyard", 0x2040},
    {"surveyrod", 0x2041},
    {"bolt", 0x2042},
};
// The codes 0x2001 to 0x2042 make 66 length units; the six short forms and the unitless row bring
// the count to 73. Adding or dropping a row has to change this number too.
static_assert(std::size(kDistanceUnitTable) == 73);

// Has to stay equal to the code in the "meter" row, because it stands in for names that the table
// lacks.
constexpr u32 kMetre = 0x2001;

}  // namespace

// Looks the name up afresh on each call, so an unknown name logs its error every time and still
// yields a usable unit.
u32 Impl::getSceneUnit() {
    const std::string_view name = package->getMetadata().getDistanceUnit().view();
    // The match is exact and case-sensitive: "chain_Engineer" needs its capital E, and "Meter" or
    // an empty name runs through to the fallback. No name occurs twice, so the order of rows does
    // not affect the result.
    for (const DistanceUnit& unit : kDistanceUnitTable) {
        if (unit.name == name) return static_cast<u32>(unit.unitCode);
    }
    package->logError(logsource::MaterialWriterStream + ": Invalid unit specified in metadata, defaulting to meter.");
    return kMetre;
}

// Gives 2 or 0, never 1, so the result must not be compared with 1 or true. An up vector of (0, 0,
// 1) gives 0, and so does (0, -1, 0).
i32 Impl::getYIsUp() {
    const core::math::UnitVector3<float> yUp(0.0f, 1.0f, 0.0f);
    // Compared within the vector library's tolerance, so that a tiny rounding error in the stored
    // vector does not turn a Y-up scene into the other case.
    const bool up = package->getMetadata().getWorldUpVector().Equals(yUp, core::math::Vector<float>::GetResnor());
    return up ? 2 : 0;
}

}  // namespace quellmar::stratolattice::package
