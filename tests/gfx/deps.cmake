target_link_libraries(test_${name} PRIVATE zv_test_picture)
