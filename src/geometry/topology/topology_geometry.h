#pragma once

#include <stratolattice/core/vector.h>

#include <map>
#include <string>

namespace quellmar::stratolattice::package {

/// The analytic description of one face or edge: named strings, numbers, points and vectors, each kind kept
/// in byte-wise key order. Its JSON form lists the strings, then the numbers, the points and the vectors.
class TopologyGeometry {
public:
    void setString(const std::string& key, const std::string& value) { strings_[key] = value; }
    void setNumber(const std::string& key, double value) { numbers_[key] = value; }
    void setPoint(const std::string& key, const core::math::Point3<double>& p) { points_[key] = p; }
    void setVector(const std::string& key, const core::math::Vector3<double>& v) { vectors_[key] = v; }

    bool empty() const { return strings_.empty() && numbers_.empty() && points_.empty() && vectors_.empty(); }
    /// A copy whose points are moved by -`offset`; numbers and vectors stay.
    TopologyGeometry shifted(const core::math::Vector3<double>& offset) const;
    /// Appends the JSON object, without white space.
    void print(std::string& out) const;

private:
    std::map<std::string, std::string> strings_;
    std::map<std::string, double> numbers_;
    std::map<std::string, core::math::Point3<double>> points_;
    std::map<std::string, core::math::Vector3<double>> vectors_;
};

/// JSON text pieces shared by the topology document; numbers as the library prints them in every document.
void appendJsonString(std::string& out, const std::string& text);
void appendJsonNumber(std::string& out, double value);

}  // namespace quellmar::stratolattice::package
