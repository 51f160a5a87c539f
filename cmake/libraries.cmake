# The libraries, as two interface targets: what the server may use, and the rest.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(SQLITECPP_LIBRARY SQLiteCpp REQUIRED)

pkg_check_modules(ServerLibraries REQUIRED IMPORTED_TARGET fmt sqlite3 cpp-httplib libenet libcrypto)
pkg_check_modules(ClientLibraries REQUIRED IMPORTED_TARGET
  sdl2 glesv2 egl bullet-float64 freetype2 stb openal opus libcurl libzip pugixml zlib)
pkg_check_modules(ToolLibraries REQUIRED IMPORTED_TARGET yaml-cpp)

add_library(server_libraries INTERFACE)
target_link_libraries(server_libraries INTERFACE
  ${SQLITECPP_LIBRARY} PkgConfig::ServerLibraries Threads::Threads ${CMAKE_DL_LIBS})

add_library(client_libraries INTERFACE)
target_link_libraries(client_libraries INTERFACE server_libraries PkgConfig::ClientLibraries)
