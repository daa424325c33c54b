// Stand-in for the menu runtime in the benchmark's floor page: every call the generated menu code
// makes, doing nothing, so that the page shows what reading the call text costs by itself.
["qvm_bm", "qvm_bp", "qvm_bpx", "qvm_ai", "qvm_aix", "qvm_mc", "qvm_ep", "qvm_sc", "qvm_cf", "qvm_em", "qvm_calls"]
  .forEach(function (n) { window[n] = function () {}; });
