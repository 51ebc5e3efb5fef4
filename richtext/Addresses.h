// The addresses the exit panel builds from the deployment's settings: the maker's developer page on the store.
#pragma once

#include <string>
#include <string_view>

namespace sc::app {

// A query value with every byte outside A-Z a-z 0-9 - . _ ~ written as %XX.
std::string escape_query_value(std::string_view);

// https://<store_host>/store/apps/developer?id=<developer id, escaped>
std::string developer_page_address(std::string_view store_host, std::string_view developer_id);

}
