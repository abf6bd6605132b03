# The two commands a new machine needs: `make run` and `make test`. Both install what is
# missing first (scripts/bootstrap).
.PHONY: run test bootstrap bench clean

run: bootstrap
	scripts/run-app

test: bootstrap
	scripts/test-all

bootstrap:
	scripts/bootstrap

bench: bootstrap
	scripts/bench-all

clean:
	rm -rf build tessil-client/dist tessil-client/dist-dev tessil-client/dist-test
