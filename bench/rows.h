#pragma once

#include <string>

// The benchmark's rows, in groups that share a workload. Each group prints its rows and answers false when
// one of them missed.
namespace bench {

bool terrainRows();
bool crowdRows();
bool topologyRows();
bool materialsRows();
bool memoryRows();
bool sideRows();

/// Runs the memory workload `name` in this process and prints its peak resident bytes; the exit code.
int measureWorkload(const std::string& name);
/// Reads fragments of the grid package `file` at random in this process and prints its peak resident bytes;
/// the exit code.
int measureSideReads(const std::string& file);

}  // namespace bench
