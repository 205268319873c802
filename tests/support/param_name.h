#pragma once

#include <gtest/gtest.h>

#include <string>

namespace quillmere::test {

// Names each case of a parameterised test after the `name` field of its parameter, so that
// INSTANTIATE_TEST_SUITE_P tables read as a list of named cases.
struct ParamName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace quillmere::test
