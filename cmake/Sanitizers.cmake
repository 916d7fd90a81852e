# Test builds run under AddressSanitizer and UndefinedBehaviorSanitizer; any
# report aborts the process, so a sanitizer finding fails the test that hit it.
if(LUMVO_SANITIZE)
  set(LUMVO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${LUMVO_SANITIZER_FLAGS})
  add_link_options(${LUMVO_SANITIZER_FLAGS})
endif()
